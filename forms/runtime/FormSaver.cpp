// Writing a form back to the form-file model: the form's and each intrinsic control's properties
// that differ from a fresh object's, geometry always in twips, each component's own bag, and the
// menus. Containment follows the controls' containers.

#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "forms/runtime/MenuItem.h"
#include "platform/kernel/RuntimeError.h"

#include <set>

namespace forms {

using container::PropertyBag;
using container::Variant;

namespace {

// Members that are the object's identity, placement, handles or drawing state rather than
// saved settings.
bool notSaved(std::string_view name) {
    static const char* const kSkip[] = {"Name",     "Index",     "Left",     "Top",    "Width",
                                        "Height",   "Container", "Parent",   "hWnd",   "hDC",
                                        "CurrentX", "CurrentY",  "Controls", "Visible"};
    for (const char* s : kSkip) {
        if (container::equalsNoCase(name, s)) {
            return true;
        }
    }
    return false;
}

bool isUserScaleMember(std::string_view name) {
    for (std::string_view s : {"ScaleLeft", "ScaleTop", "ScaleWidth", "ScaleHeight"}) {
        if (container::equalsNoCase(name, s)) {
            return true;
        }
    }
    return false;
}

// Readable, assignable, plain-valued properties whose value differs from the fresh object's.
void writeChanged(container::Dispatch& object, container::Dispatch& fresh, PropertyBag& bag) {
    bool userScale = false;
    for (const container::MemberInfo& m : object.typeInfo().members) {
        if (m.kind != container::MemberKind::Property || !m.canGet || !m.canLet ||
            !m.params.empty() || m.type == container::VarType::Object || notSaved(m.name)) {
            continue;
        }
        // Hidden members are run-time state (selection, scroll position, the current file);
        // a list's chosen item is the exception, so that a saved choice loads back.
        if (m.hidden && !container::equalsNoCase(m.name, "ListIndex")) {
            continue;
        }
        Variant value;
        Variant initial;
        try {
            value = object.get(m.name);
            initial = fresh.get(m.name);
        } catch (const win::RuntimeError&) {
            continue; // not readable now (design-time only and the like)
        }
        if (value.isObject()) {
            continue;
        }
        if (container::equalsNoCase(m.name, "ScaleMode")) {
            userScale = value.toInteger() == 0;
        }
        if (isUserScaleMember(m.name)) {
            if (userScale) {
                bag.put(m.name, value);
            }
            continue;
        }
        if (!(value == initial)) {
            bag.put(m.name, value);
        }
    }
}

// The placement in twips, each part only where the object has that member: a timer has a
// position and no size, a line is placed by its end points alone.
void putGeometry(PropertyBag& bag, const win::RECT& twips, const container::TypeInfo& type) {
    const std::pair<const char*, int32_t> parts[] = {
        {"Left", twips.left},
        {"Top", twips.top},
        {"Width", twips.right - twips.left},
        {"Height", twips.bottom - twips.top},
    };
    for (const auto& [name, value] : parts) {
        if (type.member(name) != nullptr) {
            bag.put(name, Variant(value));
        }
    }
}

FormNode menuNode(MenuItem& menu) {
    FormNode node;
    node.kind = "menu";
    node.name = menu.name();
    node.index = menu.index();
    MenuItem fresh;
    writeChanged(menu, fresh, node.properties);
    if (!menu.visible()) {
        node.properties.put("Visible", Variant(false));
    }
    for (const auto& child : menu.children()) {
        node.children.push_back(menuNode(*child));
    }
    return node;
}

class Saver {
public:
    explicit Saver(const Form& form) : form_(form) {}

    // The controls a frame or picture box holds, or with holderSite those a component holds;
    // both null: the form's own.
    void children(FormNode& parent, const IntrinsicControl* container,
                  const ComponentSite* holderSite = nullptr) {
        for (const container::ObjectRef& object : form_.controlObjects()) {
            if (auto c = std::dynamic_pointer_cast<IntrinsicControl>(object)) {
                if (c->containerControl() == container && c->containerSite() == holderSite) {
                    parent.children.push_back(intrinsicNode(*c));
                }
                continue;
            }
            for (const auto& site : form_.components()) {
                if (holderSite == nullptr && site->extender() == object &&
                    site->containerControl() == container) {
                    parent.children.push_back(componentNode(*site));
                }
            }
        }
    }

private:
    FormNode intrinsicNode(IntrinsicControl& c) {
        FormNode node;
        node.kind = c.className();
        node.name = c.name();
        node.index = c.index();
        putGeometry(node.properties, c.boundsTwips(), c.typeInfo());
        if (std::shared_ptr<IntrinsicControl> fresh = createIntrinsic(c.className())) {
            writeChanged(c, *fresh, node.properties);
        }
        if (!c.visible()) {
            node.properties.put("Visible", Variant(false));
        }
        children(node, &c);
        return node;
    }

    FormNode componentNode(ComponentSite& site) {
        FormNode node;
        node.kind = site.progId();
        node.name = site.name();
        node.index = site.index();
        putGeometry(node.properties, site.boundsTwips(), site.extender()->typeInfo());
        if (!site.tag().empty()) {
            node.properties.put("Tag", Variant(site.tag()));
        }
        if (site.takesFocus()) {
            node.properties.put("TabIndex", Variant(site.tabIndex()));
            if (!site.tabStop()) {
                node.properties.put("TabStop", Variant(false));
            }
        }
        const PropertyBag own = site.save();
        for (const auto& [name, value] : own.entries()) {
            node.properties.put(name, value);
        }
        children(node, nullptr, &site);
        return node;
    }

    const Form& form_;
};

} // namespace

// The form's Left and Top are where it was designed to stand: at design time the form keeps them
// apart from where the designer shows its window.
FormFile saveForm(const Form& form) {
    FormFile file;
    file.version = kFormFileVersion;
    FormNode& node = file.form;
    node.kind = "form";
    node.name = form.name();
    node.properties.put("Left", Variant(form.leftTwips()));
    node.properties.put("Top", Variant(form.topTwips()));
    node.properties.put("Width", Variant(form.widthTwips()));
    node.properties.put("Height", Variant(form.heightTwips()));
    {
        auto fresh = std::make_shared<Form>(form.name(), form.userMode());
        writeChanged(const_cast<Form&>(form), *fresh, node.properties);
    }
    for (const auto& menu : form.menus()) {
        node.children.push_back(menuNode(*menu));
    }
    Saver(form).children(node, nullptr);
    return file;
}

void writeForm(const Form& form, const std::string& path) {
    saveFormFile(saveForm(form), path);
}

} // namespace forms
