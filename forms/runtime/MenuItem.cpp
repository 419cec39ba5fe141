#include "forms/runtime/MenuItem.h"

#include "forms/runtime/Form.h"

namespace forms {

using container::Variant;
using container::VarType;

const container::DispatchTableBase& MenuItem::table() {
    static const auto t =
        container::DispatchTable<MenuItem>("Menu", "_Menu", "A menu of a form")
            .property({"Name", 1, VarType::String, "The menu's name"},
                      [](MenuItem& m) { return Variant(m.name()); })
            .property(
                {"Index", 2, VarType::Integer, "The element of a menu array"},
                [](MenuItem& m) { return m.index() < 0 ? Variant() : Variant(int16_t(m.index())); })
            .property(
                {"Caption", 3, VarType::String, "Text with & access key and TAB shortcut"},
                [](MenuItem& m) { return Variant(m.caption()); },
                [](MenuItem& m, const Variant& v) { m.setCaption(v.toString()); })
            .property(
                {"Checked", 4, VarType::Boolean, "Check mark"},
                [](MenuItem& m) { return Variant(m.checked()); },
                [](MenuItem& m, const Variant& v) { m.setChecked(v.toBool()); })
            .property(
                {"Enabled", 5, VarType::Boolean, "Can be chosen"},
                [](MenuItem& m) { return Variant(m.enabled()); },
                [](MenuItem& m, const Variant& v) { m.setEnabled(v.toBool()); })
            .property(
                {"Visible", 6, VarType::Boolean, "Shows on its menu"},
                [](MenuItem& m) { return Variant(m.visible()); },
                [](MenuItem& m, const Variant& v) { m.setVisible(v.toBool()); })
            .property(
                {"Tag", 7, VarType::String, "Free text for the program"},
                [](MenuItem& m) { return Variant(m.tag()); },
                [](MenuItem& m, const Variant& v) { m.setTag(v.toString()); })
            .event({"Click", -600});
    return t;
}

void MenuItem::setCaption(std::string v) {
    caption_ = std::move(v);
    changed();
}

void MenuItem::setChecked(bool v) {
    checked_ = v;
    changed();
}

void MenuItem::setEnabled(bool v) {
    enabled_ = v;
    changed();
}

void MenuItem::setVisible(bool v) {
    visible_ = v;
    changed();
}

void MenuItem::changed() {
    if (form_ != nullptr) {
        form_->rebuildMenuBar();
    }
}

void MenuItem::click() {
    raiseEvent("Click");
}

} // namespace forms
