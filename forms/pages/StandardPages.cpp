/*
 * Decides which property pages suit an object. The three property functions inspect type
 * information by name, type and access, and pagesFor uses them to choose pages for objects that
 * are not controls, while a control names its own. The picture page also takes its property list
 * from here, so page choice and page content follow the same rule.
 */
#include "forms/pages/StandardPages.h"

#include "forms/pages/ColorPage.h"
#include "forms/pages/FontPage.h"
#include "forms/pages/PicturePage.h"

namespace forms::pages {

using container::MemberInfo;
using container::MemberKind;
using container::VarType;

namespace {

// The length test comes first because the subtraction would wrap for a short name. For BackColor
// and Color the compared part starts at 9 - 5 = 4.
bool endsWithNoCase(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() &&
           container::equalsNoCase(s.substr(s.size() - tail.size()), tail);
}

// Properties with parameters are left out, since the pages read a value by name alone.
bool plainProperty(const MemberInfo& m) {
    return m.kind == MemberKind::Property && !m.hidden && m.canGet && m.params.empty();
}

} // namespace

std::vector<std::string> colorProperties(container::Dispatch& object) {
    std::vector<std::string> names;
    for (const MemberInfo& m : object.typeInfo().members) {
        // Types vary among colour properties, so the name's ending decides, and only objects and
        // strings are ruled out.
        if (plainProperty(m) && m.canLet && m.type != VarType::Object &&
            m.type != VarType::String && endsWithNoCase(m.name, "Color")) {
            names.push_back(m.name);
        }
    }
    return names;
}

std::vector<std::string> fontProperties(container::Dispatch& object) {
    const container::TypeInfo& info = object.typeInfo();
    const MemberInfo* font = info.member("Font");
    // An object that has only FontName still yields the single name Font, so the result is not
    // proof that a Font member exists.
    if ((font != nullptr && plainProperty(*font) && font->type == VarType::Object) ||
        info.member("FontName") != nullptr) {
        return {"Font"};
    }
    return {};
}

std::vector<std::string> pictureProperties(container::Dispatch& object) {
    std::vector<std::string> names;
    for (const MemberInfo& m : object.typeInfo().members) {
        // Either Set or Let is enough, as PicturePage::write picks the one the member supports.
        // Names such as MouseIcon match by their ending.
        if (plainProperty(m) && (m.canSet || m.canLet) &&
            (m.type == VarType::Object || m.type == VarType::Variant) &&
            (endsWithNoCase(m.name, "Picture") || endsWithNoCase(m.name, "Icon"))) {
            names.push_back(m.name);
        }
    }
    return names;
}

std::shared_ptr<container::PropertyPage> makeStandardPage(container::StandardPage kind) {
    switch (kind) {
    case container::StandardPage::Font:
        return std::make_shared<FontPage>();
    case container::StandardPage::Color:
        return std::make_shared<ColorPage>();
    case container::StandardPage::Picture:
        return std::make_shared<PicturePage>();
    }
    return nullptr;
}

std::vector<std::shared_ptr<container::PropertyPage>> pagesFor(const container::ObjectRef& object) {
    std::vector<std::shared_ptr<container::PropertyPage>> pages;
    if (!object) {
        return pages;
    }
    // A control's own pages come first, then the standard ones in the order it lists them. Its
    // properties are not examined, so a control that names no pages gets none.
    if (auto* control = dynamic_cast<container::Control*>(object.get())) {
        pages = control->propertyPages();
        for (container::StandardPage kind : control->standardPages()) {
            pages.push_back(makeStandardPage(kind));
        }
        return pages;
    }
    if (!fontProperties(*object).empty()) {
        pages.push_back(makeStandardPage(container::StandardPage::Font));
    }
    if (!colorProperties(*object).empty()) {
        pages.push_back(makeStandardPage(container::StandardPage::Color));
    }
    if (!pictureProperties(*object).empty()) {
        pages.push_back(makeStandardPage(container::StandardPage::Picture));
    }
    return pages;
}

} // namespace forms::pages
