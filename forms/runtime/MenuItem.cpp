/*
 * Keeps a menu entry's late-bound properties and tells its form when one that affects the display
 * changes. Table setters and C++ callers share one path: caption and visibility have the form
 * rebuild its menu bar, while the check mark and enabled state pass just this entry to the form.
 * With no form set, values are stored and nothing is notified. The shortcut has no field of its
 * own; it is parsed from the caption at each request.
 */
#include "forms/runtime/MenuItem.h"

#include "forms/runtime/Form.h"
#include "platform/user/Keyboard.h"

#include <cctype>
#include <cstdlib>

namespace forms {

using container::Variant;
using container::VarType;

namespace {

std::string upper(std::string_view s) {
    std::string out;
    for (char c : s) {
        // toupper needs an unsigned char value; a plain char above 127 may be negative, which is
        // undefined there.
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The key a shortcut's last part names; 0 for none.
win::UINT keyNamed(const std::string& name) {
    // Windows numbers letter and digit keys by their upper-case characters, so "N" is 0x4E. This
    // relies on the caller having upper-cased the name. A lone "F" is caught here as the letter.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return static_cast<win::UINT>(name[0]);
    }
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::atoi(name.c_str() + 1);
        // F5 gives VK_F1 + 4; F0 and F13 give 0 and so count as no key.
        return n >= 1 && n <= 12 ? static_cast<win::UINT>(win::VK_F1 + n - 1) : 0;
    }
    static const struct {
        const char* name;
        int vk;
    } kNames[] = {{"DEL", win::VK_DELETE},    {"DELETE", win::VK_DELETE}, {"INS", win::VK_INSERT},
                  {"INSERT", win::VK_INSERT}, {"HOME", win::VK_HOME},     {"END", win::VK_END},
                  {"PGUP", win::VK_PRIOR},    {"PAGEUP", win::VK_PRIOR},  {"PGDN", win::VK_NEXT},
                  {"PAGEDOWN", win::VK_NEXT}, {"UP", win::VK_UP},         {"DOWN", win::VK_DOWN},
                  {"LEFT", win::VK_LEFT},     {"RIGHT", win::VK_RIGHT},   {"ESC", win::VK_ESCAPE},
                  {"ENTER", win::VK_RETURN},  {"TAB", win::VK_TAB},       {"SPACE", win::VK_SPACE},
                  {"BKSP", win::VK_BACK},     {"BACKSPACE", win::VK_BACK}};
    for (const auto& k : kNames) {
        if (name == k.name) {
            return static_cast<win::UINT>(k.vk);
        }
    }
    return 0;
}

} // namespace

// Peels modifiers off the front and looks up the rest: SHIFT+DEL sets bit 1, moves start to 6 and
// leaves DEL. Use the outputs only after true: without a TAB both stay untouched, and an unknown
// modifier leaves shift partly filled.
bool MenuItem::shortcut(win::UINT& vk, int& shift) const {
    size_t tab = caption_.find('\t');
    if (tab == std::string::npos) {
        return false;
    }
    std::string text = upper(caption_.substr(tab + 1));
    shift = 0;
    size_t start = 0;
    while (true) {
        // "Ctrl++" names the plus key: a "+" right after a separator is the key itself.
        size_t plus = text.find('+', start + 1);
        if (plus == std::string::npos || start >= text.size()) {
            break;
        }
        std::string part = text.substr(start, plus - start);
        if (part == "CTRL" || part == "CONTROL") {
            shift |= 2;
        } else if (part == "SHIFT") {
            shift |= 1;
        } else if (part == "ALT") {
            shift |= 4;
        } else {
            return false;
        }
        start = plus + 1;
    }
    // start never passes the end of the text, so substr cannot throw. "CTRL+" leaves an empty
    // name, which yields 0 and false.
    vk = keyNamed(text.substr(start));
    return vk != 0;
}

// Built once, on first use, and shared by the class, so the lambdas take the item as an argument.
// Index returns a default Variant while index_ is negative, which keeps element 0 distinct from a
// menu outside an array.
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
    // The new value is stored first because the form receives this item and may read it back.
    if (form_ != nullptr) {
        form_->menuStateChanged(*this);
    }
}

void MenuItem::setEnabled(bool v) {
    enabled_ = v;
    if (form_ != nullptr) {
        form_->menuStateChanged(*this);
    }
}

void MenuItem::setVisible(bool v) {
    visible_ = v;
    changed();
}

// Requests a rebuild of the whole bar even for a nested entry or an unchanged value, so setting
// many captions costs one rebuild each.
void MenuItem::changed() {
    if (form_ != nullptr) {
        form_->rebuildMenuBar();
    }
}

void MenuItem::click() {
    // The name must match the event declared in table().
    raiseEvent("Click");
}

} // namespace forms
