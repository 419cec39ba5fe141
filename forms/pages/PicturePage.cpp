/*
 * Lets the user replace or clear the picture properties of an object. Each property has a Held
 * entry with a picture and a file path, filled by read, altered by typing, browsing or clearing,
 * and put into the object by write. Browsing ends in the same typeText call the dialog makes for
 * typed text, so both ways of naming a file share one path.
 */
#include "forms/pages/PicturePage.h"

#include "container/ClassRegistry.h"
#include "container/Dispatch.h"
#include "forms/pages/StandardPages.h"
#include "forms/runtime/Interaction.h"
#include "platform/kernel/RuntimeError.h"

namespace forms::pages {

using container::FieldKind;
using container::PageField;
using container::Variant;

PicturePage::PicturePage() {
    // Positions are in dialog units. The property list of the base class ends at x 96, so this
    // page's own fields start at 104.
    place("lblPreview", FieldKind::Label, "Picture:", 104, 6, 60, 9);
    place("imgPreview", FieldKind::Picture, "", 104, 17, 70, 62);
    place("cmdBrowse", FieldKind::Button, "&Browse...", 186, 17, 56, 14);
    place("cmdClear", FieldKind::Button, "&Clear", 186, 35, 56, 14);
    place("lblFile", FieldKind::Label, "File:", 104, 86, 20, 9);
    place("txtFile", FieldKind::Text, "", 126, 84, 118, 12);
}

std::vector<std::string> PicturePage::propertiesOf(container::Dispatch& object) const {
    return pictureProperties(object);
}

void PicturePage::read(container::Dispatch& object, const std::vector<std::string>& names) {
    values_.clear();
    for (const std::string& name : names) {
        Variant v = object.get(name);
        // The path starts empty, which tells write to keep the picture; a value that is not an
        // object is held as no picture.
        values_[name] = {v.isObject() ? v.toObject() : nullptr, {}};
    }
}

void PicturePage::show(const std::string& property) {
    const Held& held = values_[property];
    field("imgPreview").picture = held.picture;
    field("txtFile").text = held.path;
}

void PicturePage::write(container::Dispatch& object, const std::string& property) {
    Held& held = values_[property];
    // Loading again here lets a file that is missing or not a picture raise its own error.
    container::ObjectRef picture = held.path.empty() ? held.picture : LoadPicture(held.path);
    if (!picture) {
        picture = LoadPicture();
    }
    // An object reference goes in by Set where the member allows it and by Let otherwise. The held
    // picture is updated only after the object has accepted the value.
    const container::MemberInfo* m = object.typeInfo().member(property);
    if (m != nullptr && m->canSet) {
        object.set(property, picture);
    } else {
        object.let(property, Variant(picture));
    }
    held.picture = picture;
}

void PicturePage::onTextChanged(PageField& f) {
    if (f.name != "txtFile" || currentProperty().empty()) {
        return;
    }
    Held& held = values_[currentProperty()];
    held.path = f.text;
    // Dropped before loading, so a failed load cannot leave the former preview. Emptying the box
    // leaves neither path nor picture, which write turns into an empty picture.
    held.picture = nullptr;
    try {
        if (!f.text.empty()) {
            held.picture = LoadPicture(f.text);
        }
    } catch (const win::RuntimeError&) {
        // Not a picture (yet): the preview stays empty until the name is complete.
    }
    field("imgPreview").picture = held.picture;
    markCurrentChanged();
}

void PicturePage::onClicked(PageField& f) {
    if (currentProperty().empty()) {
        keepChangedAsBefore();
        return;
    }
    if (f.name == "cmdClear") {
        values_[currentProperty()] = {};
        show(currentProperty());
        markCurrentChanged();
    } else if (f.name == "cmdBrowse") {
        browse();
    }
}

void PicturePage::browse() {
    std::string chosen;
    try {
        container::ObjectRef dialog = container::createObject("MSComDlg.CommonDialog");
        dialog->let("DialogTitle", Variant(std::string("Load Picture")));
        dialog->let("Filter", Variant(std::string("Pictures|*.bmp;*.dib;*.gif;*.jpg;*.jpeg;"
                                                  "*.png;*.ico;*.cur|All Files (*.*)|*.*")));
        dialog->call("ShowOpen");
        chosen = dialog->get("FileName").toString();
    } catch (const win::RuntimeError&) {
        chosen.clear(); // no dialog control installed, or the user cancelled
    }
    // Covers a cancel that raises no error but leaves the file name empty.
    if (chosen.empty()) {
        keepChangedAsBefore();
        return;
    }
    typeText("txtFile", chosen);
}

} // namespace forms::pages
