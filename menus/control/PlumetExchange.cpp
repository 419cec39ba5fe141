// The control's saved properties: MenuItemCount and, for every record number up to it, one value
// per indexed name ("menuselection0", "menuiconnum12"), each stored only when it differs from
// its default. A saved value that does not convert keeps the default, is reported to the site
// and is written back unchanged at the next save unless the record's property was set since.
#include "menus/control/Plumet.h"
#include "menus/model/DesignFile.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <array>
#include <functional>

namespace menus {

using container::Variant;
using container::VarType;

namespace {

struct IndexedName {
    const char* name; // lower case, as saved forms show it
    VarType type;
    Variant defaultValue;
    std::function<Variant(const MenuItemRecord&, const ControlState&)> save;  // null: not saved
    std::function<void(MenuItemRecord&, ControlState&, const Variant&)> load; // null: not loaded
};

template <class F> auto saveField(F MenuItemRecord::*f) {
    return [f](const MenuItemRecord& r, const ControlState&) { return Variant(r.*f); };
}
template <class F> auto loadField(F MenuItemRecord::*f) {
    return [f](MenuItemRecord& r, ControlState&, const Variant& v) {
        r.*f = container::fromVariant<F>(v);
    };
}
auto saveColor() {
    return [](const MenuItemRecord& r, const ControlState&) {
        return Variant(static_cast<int32_t>(r.menuColor));
    };
}
auto loadColor() {
    return [](MenuItemRecord& r, ControlState&, const Variant& v) {
        r.menuColor = static_cast<uint32_t>(v.toLong());
    };
}

// In the order a save writes them.
const std::vector<IndexedName>& indexedNames() {
    static const std::vector<IndexedName> names = {
        {"menuselection", VarType::String, Variant(""), saveField(&MenuItemRecord::menuSelection),
         loadField(&MenuItemRecord::menuSelection)},
        {"menufile", VarType::String, Variant(""), saveField(&MenuItemRecord::menuFile),
         loadField(&MenuItemRecord::menuFile)},
        {"menudisplay", VarType::Boolean, Variant(false), saveField(&MenuItemRecord::menuDisplay),
         loadField(&MenuItemRecord::menuDisplay)},
        {"menubold", VarType::Boolean, Variant(false), saveField(&MenuItemRecord::menuBold),
         loadField(&MenuItemRecord::menuBold)},
        {"menucolor", VarType::Long, Variant(int32_t{0}), saveColor(), loadColor()},
        {"menuitalic", VarType::Boolean, Variant(false), saveField(&MenuItemRecord::menuItalic),
         loadField(&MenuItemRecord::menuItalic)},
        {"menuiconsize", VarType::Long, Variant(int32_t{0}),
         saveField(&MenuItemRecord::menuIconSize), loadField(&MenuItemRecord::menuIconSize)},
        {"menuchecked", VarType::Boolean, Variant(false), saveField(&MenuItemRecord::menuChecked),
         nullptr},
        {"menutoplevel", VarType::Boolean, Variant(false), nullptr,
         loadField(&MenuItemRecord::menuTopLevel)},
        {"apppath", VarType::Boolean, Variant(false),
         [](const MenuItemRecord&, const ControlState& s) { return Variant(s.appPath); },
         [](MenuItemRecord&, ControlState& s, const Variant& v) { s.appPath = v.toBool(); }},
        // A bar entry's capture overwrites its MenuWidthx with the width the bar measures, so
        // what it saves is its popup's width, the value loading gave both fields: otherwise the
        // popup width set at design time would be gone after one save and load.
        {"menuwidthx", VarType::Integer, Variant(int16_t{120}),
         [](const MenuItemRecord& r, const ControlState&) {
             return Variant(r.menuTopLevel ? r.popupWidth : r.menuWidthx);
         },
         [](MenuItemRecord& r, ControlState&, const Variant& v) {
             r.menuWidthx = v.toInteger();
             r.popupWidth = r.menuWidthx;
         }},
        {"menuiconnum", VarType::Integer, Variant(int16_t{-1}),
         saveField(&MenuItemRecord::menuIconNum), loadField(&MenuItemRecord::menuIconNum)},
        {"addtosystem", VarType::Boolean, Variant(false), saveField(&MenuItemRecord::addToSystem),
         loadField(&MenuItemRecord::addToSystem)},
        {"separator", VarType::Long, Variant(int32_t{0}), saveField(&MenuItemRecord::separator),
         loadField(&MenuItemRecord::separator)},
        {"popchild", VarType::Boolean, Variant(false), nullptr,
         loadField(&MenuItemRecord::popChild)},
        {"sameiconfile", VarType::Boolean, Variant(true), saveField(&MenuItemRecord::sameIconFile),
         loadField(&MenuItemRecord::sameIconFile)},
    };
    return names;
}

std::string directory(win::UINT (*call)(char*, win::UINT)) {
    std::array<char, 255> buffer{};
    const win::UINT n = call(buffer.data(), buffer.size());
    std::string s(buffer.data(), n < buffer.size() ? n : 0);
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

constexpr const char* kCountName = "MenuItemCount";

} // namespace

void Plumet::touchCurrent(std::string_view name) {
    forgetRefusedValue(std::string(name) + std::to_string(shared().currentItem));
}

void Plumet::initProperties() {
    clearRefusedValues();
    state_.menuItemCount = 10;
    state_.appPath = false;
    state_.menuNum = 0;
}

void Plumet::readProperties(const container::PropertyBag& bag) {
    clearRefusedValues();
    shared().windowsDir = directory(&win::GetWindowsDirectoryA);
    shared().systemDir = directory(&win::GetSystemDirectoryA);
    state_.menuItemCount = 0;
    if (auto v = bag.find(kCountName)) {
        try {
            state_.menuItemCount = v->convertTo(VarType::Integer).toInteger();
        } catch (const win::RuntimeError& e) {
            container::refuseSavedValue(*this, kCountName, *v, e);
        }
    }
    items_.createLoaded();
    menus_.createLoaded();
    // Records past the loaded range still get their saved values: a saved value is never
    // dropped because the table starts smaller.
    if (state_.menuItemCount > RecordTable<MenuItemRecord>::kLoadedLast) {
        items_.ensure(state_.menuItemCount);
    }
    for (int i = 0; i <= state_.menuItemCount; ++i) {
        shared().currentItem = static_cast<int16_t>(i);
        MenuItemRecord* rec = items_.at(i);
        for (const IndexedName& n : indexedNames()) {
            if (!n.load || rec == nullptr) {
                continue;
            }
            const std::string name = n.name + std::to_string(i);
            const std::optional<Variant> v = bag.find(name);
            if (!v) {
                n.load(*rec, state_, n.defaultValue);
                continue;
            }
            try {
                n.load(*rec, state_, v->convertTo(n.type));
            } catch (const win::RuntimeError& e) {
                n.load(*rec, state_, n.defaultValue);
                container::refuseSavedValue(*this, name, *v, e);
            }
        }
    }
    shared().currentItem = state_.menuItemCount;
    if (site() != nullptr) {
        setFormActive(site()->parentForm());
        attachWhenMenusArrive();
    }
}

void Plumet::writeProperties(container::PropertyBag& bag) const {
    if (const Variant* kept = refusedValue(kCountName)) {
        bag.put(kCountName, *kept);
    } else {
        bag.write(kCountName, Variant(state_.menuItemCount), Variant(int16_t{0}));
    }
    for (int i = 0; i <= state_.menuItemCount; ++i) {
        shared().currentItem = static_cast<int16_t>(i);
        const MenuItemRecord* rec = items_.at(i);
        for (const IndexedName& n : indexedNames()) {
            const std::string name = n.name + std::to_string(i);
            if (const Variant* kept = refusedValue(name)) {
                bag.put(name, *kept);
            } else if (n.save && (rec != nullptr || std::string_view(n.name) == "apppath")) {
                static const MenuItemRecord none;
                bag.write(name, n.save(rec != nullptr ? *rec : none, state_), n.defaultValue);
            }
        }
    }
}

} // namespace menus
