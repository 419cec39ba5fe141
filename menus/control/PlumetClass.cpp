// The control's declaration: identity, the item properties (each addresses the record numbered
// CurrentItem), the control-level properties, the methods and the two events.
#include "menus/control/Plumet.h"
#include "platform/kernel/RuntimeError.h"

#include <vector>

namespace menus {

using container::Announce;
using container::Member;
using container::ObjectRef;
using container::ParamInfo;
using container::Variant;
using container::VarType;
using Args = std::span<Variant>;

namespace {

// A by-reference argument; optional ones come as Missing when left out.
ParamInfo arg(const char* name, VarType type, bool optional = false, Variant def = {}) {
    // The fourth field marks the argument as by reference, which WindowProc relies on to hand
    // RetVal back to its caller. SetCaption builds its last ParamInfo by hand because that one
    // goes by value.
    return ParamInfo{name, type, optional, true, std::move(def)};
}
// A default given here is part of the declaration only. The handlers still supply their own
// fallback when the argument arrives as Missing or is not there at all.
ParamInfo opt(const char* name, VarType type, Variant def = {}) {
    return arg(name, type, true, std::move(def));
}

// The fallback stands in for three cases: the caller passed fewer arguments, left this one out, or
// passed an Empty variant. The length test comes first because indexing a span past its end is
// undefined.
int16_t intArg(const Args& a, size_t i, int16_t fallback = 0) {
    return i < a.size() && !a[i].isMissing() && !a[i].isEmpty() ? a[i].toInteger() : fallback;
}
// Same rules as intArg, but 32 bits wide. Menu and window handles, colours and message parameters
// come through here, since an Integer would not hold them.
int32_t longArg(const Args& a, size_t i, int32_t fallback = 0) {
    return i < a.size() && !a[i].isMissing() && !a[i].isEmpty() ? a[i].toLong() : fallback;
}
// Same rules as intArg, so an optional flag the caller leaves out reads as false unless the
// handler names another fallback.
bool boolArg(const Args& a, size_t i, bool fallback = false) {
    return i < a.size() && !a[i].isMissing() && !a[i].isEmpty() ? a[i].toBool() : fallback;
}
// Unlike the numeric readers this does not test for Empty, so an Empty variant goes through
// toString. Only an argument that is absent or Missing gives the empty string directly.
std::string textArg(const Args& a, size_t i) {
    return i < a.size() && !a[i].isMissing() ? a[i].toString() : std::string();
}
// Anything that is not an object gives null rather than an error, so the control methods called
// with this result have to accept null.
ObjectRef objectArg(const Args& a, size_t i) {
    return i < a.size() && a[i].isObject() ? a[i].toObject() : nullptr;
}

// An item property kept in a field of the current record: a read of a record that does not
// exist gives the type's zero, a write to one does nothing (the write is still announced).
template <class V> auto itemGet(V MenuItemRecord::*f) {
    // The member pointer is captured by value, so the getter stays valid after itemGet returns.
    // The record is not captured: it is looked up again at each read and so follows CurrentItem.
    return [f](Plumet& c) {
        const MenuItemRecord* r = c.current();
        // Both branches have type V, so the Variant carries the same type whether or not the
        // record exists. An absent record reads as false, 0 or the empty string.
        return Variant(r != nullptr ? V(r->*f) : V{});
    };
}
// The second argument is the prefix of the saved name, not the property's own name: UseSameFile
// passes "sameiconfile". It has to match the spelling in the table of indexed names used by the
// save. Properties that are not saved, such as MenuCaption and MenuIcon, leave it null.
template <class V> auto itemLet(V MenuItemRecord::*f, const char* persisted = nullptr) {
    // Only the pointer to the name is captured, so the name must outlive the declaration. The
    // string literals passed below do.
    return [f, persisted](Plumet& c, const Variant& v) {
        // Conversion comes before any change. If it throws, the record keeps its old value, and a
        // refused saved value is still kept for the next save.
        V value = container::fromVariant<V>(v);
        if (MenuItemRecord* r = c.current()) {
            r->*f = std::move(value);
        }
        // A save prefers a refused value over the field, so a write has to drop it or the new
        // value would be lost. With CurrentItem at 3, setting MenuBold forgets "menubold3". This
        // happens even when the record does not exist.
        if (persisted != nullptr) {
            c.touchCurrent(persisted);
        }
    };
}

// The three arguments that name one menu entry, always at indexes 0, 1 and 2. declaration() copies
// them when it first runs, so that call must come after this file's namespace-scope objects have
// been initialised.
const std::vector<ParamInfo> kAddressed = {arg("Menu", VarType::Integer),
                                           arg("Menuitem", VarType::Integer),
                                           arg("PositionInMenu", VarType::Integer)};

// Works on a copy, so the shared list stays at three. Extra parameters therefore start at index 3:
// CheckMenu reads its Checked flag from a[3], and EnableMnuItem reads TopLevel from a[3] and
// RefreshWin from a[4].
std::vector<ParamInfo> addressedAnd(std::vector<ParamInfo> more) {
    std::vector<ParamInfo> all = kAddressed;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// VarType::Empty as the result marks a method that returns nothing. The handlers registered with
// it return void, while the others wrap their result in a Variant.
Member method(const char* name, container::DispId id, VarType result, const char* help,
              std::vector<ParamInfo> params = {}) {
    return Member{name, id, result, help, {}, Announce::OnWrite, false, std::move(params)};
}

// Fills the same Member structure as method(), with the property's type in place of the result and
// no parameters. UseSameFile is the one property that overrides the announce setting.
Member prop(const char* name, container::DispId id, VarType type, const char* help = "",
            Announce announce = Announce::OnWrite) {
    return Member{name, id, type, help, {}, announce, false, {}};
}

} // namespace

// Builds the whole table in one chained expression. Properties use ids 1 to 24 and methods 30 to
// 62, while events number separately from 1. Clients bound early call by these numbers, so an
// existing id must not be moved or reused. The handlers read arguments by position, so reordering
// a parameter list means changing the indexes in its lambda too. Being written inside a member
// function, the lambdas can also reach the control's non-public members.
const container::ComponentClass<Plumet>& Plumet::declaration() {
    using T = Plumet;
    using MR = MenuItemRecord;
    // A function-local static is initialised once, on the first call, and the language makes that
    // initialisation thread-safe. Later calls skip the whole chain.
    static const auto d =
        container::ComponentClass<T>(
            {.progId = kProgId,
             .clsid = "{8D2F4A61-3C5B-4E9A-B7D0-1F6E2A9C4B31}",
             .typeName = "Plumet",
             .typeLibName = "Plumet32",
             .typeLibId = "{8D2F4A61-3C5B-4E9A-B7D0-1F6E2A9C4B30}",
             .typeLibVersion = "1.0",
             .typeLibHelp = "Plumet32 - Adds Icons to Menus (Halvane)",
             .className = "Plumet",
             .interfaceName = "_Plumet",
             .help = "Owner-draw menus with icons, colours and fonts",
             .settings = {.invisibleAtRunTime = true},
             .insertable = true,
             .about = {"About Plumet32", "Plumet32 - Adds Icons to Menus\nVersion 1.00.0001"}})
            // Item properties.
            .property(prop("MenuCaption", 1, VarType::String), itemGet(&MR::menuCaption),
                      itemLet(&MR::menuCaption))
            .property(prop("MenuSelection", 2, VarType::String), itemGet(&MR::menuSelection),
                      itemLet(&MR::menuSelection, "menuselection"))
            .property(prop("MenuIcon", 3, VarType::Long), itemGet(&MR::menuIcon),
                      itemLet(&MR::menuIcon))
            .property(prop("MenuFile", 4, VarType::String), itemGet(&MR::menuFile),
                      itemLet(&MR::menuFile, "menufile"))
            .property(prop("MenuDisplay", 5, VarType::Boolean), itemGet(&MR::menuDisplay),
                      itemLet(&MR::menuDisplay, "menudisplay"))
            .property(prop("MenuBold", 6, VarType::Boolean), itemGet(&MR::menuBold),
                      itemLet(&MR::menuBold, "menubold"))
            .property(
                prop("MenuColor", 7, VarType::Long),
                [](T& c) {
                    // The colour has its own pair of handlers because the field is unsigned while
                    // the property is a signed Long.
                    const MR* r = c.current();
                    // The cast keeps the bit pattern, so a colour with the top bit set reads as a
                    // negative number: 0x80000007 comes back as -2147483641.
                    return Variant(static_cast<int32_t>(r != nullptr ? r->menuColor : 0));
                },
                [](T& c, const Variant& v) {
                    // The reverse of the read: -2147483641 is stored as 0x80000007. As in itemLet,
                    // the conversion runs before the record is touched.
                    const auto value = static_cast<uint32_t>(v.toLong());
                    if (MR* r = c.current()) {
                        r->menuColor = value;
                    }
                    // The name must match the entry in the saved-name table. Otherwise a refused
                    // colour would stay on file and be written at the next save in place of this
                    // one.
                    c.touchCurrent("menucolor");
                })
            .property(prop("MenuItalic", 8, VarType::Boolean), itemGet(&MR::menuItalic),
                      itemLet(&MR::menuItalic, "menuitalic"))
            .property(prop("MenuIconSize", 9, VarType::Long), itemGet(&MR::menuIconSize),
                      itemLet(&MR::menuIconSize, "menuiconsize"))
            .property(prop("MenuCommandNum", 10, VarType::Integer), itemGet(&MR::menuCommandNum),
                      itemLet(&MR::menuCommandNum))
            .property(prop("MenuId", 11, VarType::Integer), itemGet(&MR::menuId),
                      itemLet(&MR::menuId))
            .property(prop("MenuTopLevel", 12, VarType::Boolean), itemGet(&MR::menuTopLevel),
                      itemLet(&MR::menuTopLevel, "menutoplevel"))
            .property(prop("MenuChecked", 13, VarType::Boolean), itemGet(&MR::menuChecked),
                      itemLet(&MR::menuChecked, "menuchecked"))
            .property(prop("MenuWidthx", 14, VarType::Integer), itemGet(&MR::menuWidthx),
                      [](T& c, const Variant& v) {
                          // The property is an Integer, and the value is converted once so that
                          // both fields below receive the same number.
                          const int16_t value = v.toInteger();
                          if (MR* r = c.current()) {
                              // Both fields are set, just as loading does. A top-level entry saves
                              // popupWidth and other entries save menuWidthx, so setting only one
                              // would lose the new width for one of the two kinds. Writing 200
                              // leaves both at 200.
                              r->menuWidthx = value;
                              r->popupWidth = value;
                          }
                          c.touchCurrent("menuwidthx");
                      })
            .property(
                prop("MenuName", 15, VarType::String),
                [](T& c) {
                    // Despite the name, this property shows the number of the owning menu as text:
                    // an ownerMenu of 4 reads as "4".
                    const MR* r = c.current();
                    // An absent record gives the empty string, not "0", so it can be told apart
                    // from a record whose owner is menu 0.
                    return Variant(r != nullptr ? std::to_string(r->ownerMenu) : std::string());
                },
                [](T& c, const Variant& v) {
                    // The assigned value is turned into a number before it is stored, so only
                    // something that converts to an Integer can be set.
                    const int16_t value = v.toInteger();
                    if (MR* r = c.current()) {
                        // No touchCurrent follows, because the owner number is not among the saved
                        // names and so can have no refused value.
                        r->ownerMenu = value;
                    }
                })
            .property(prop("MenuIconNum", 16, VarType::Integer), itemGet(&MR::menuIconNum),
                      itemLet(&MR::menuIconNum, "menuiconnum"))
            .property(prop("MenuOrder", 17, VarType::Integer), itemGet(&MR::menuOrder),
                      itemLet(&MR::menuOrder))
            .property(prop("AddToSystem", 18, VarType::Boolean), itemGet(&MR::addToSystem),
                      itemLet(&MR::addToSystem, "addtosystem"))
            .property(prop("Separator", 19, VarType::Long), itemGet(&MR::separator),
                      itemLet(&MR::separator, "separator"))
            .property(prop("PopChild", 20, VarType::Boolean), itemGet(&MR::popChild),
                      itemLet(&MR::popChild, "popchild"))
            .property(prop("UseSameFile", 21, VarType::Boolean, "", Announce::Never),
                      itemGet(&MR::sameIconFile), itemLet(&MR::sameIconFile, "sameiconfile"))
            // Control-level properties.
            .property(
                prop("MenuItemCount", 22, VarType::Integer,
                     "The highest record number saved with the form"),
                [](T& c) { return Variant(c.state_.menuItemCount); },
                [](T& c, const Variant& v) {
                    // The new count is applied first and the refused one dropped afterwards. If
                    // applying it throws, the kept value survives and the next save still writes
                    // it back.
                    c.setMenuItemCount(v.toInteger());
                    c.forgetRefusedValue("MenuItemCount");
                })
            .property(
                prop("AppPath", 23, VarType::Boolean),
                [](T& c) { return Variant(c.state_.appPath); },
                [](T& c, const Variant& v) {
                    // There is one flag for the whole control, but the save writes it once per
                    // record number, as "apppath0", "apppath1" and so on.
                    c.state_.appPath = v.toBool();
                    // Each of those copies may have been refused separately, so all of them are
                    // dropped. The bound is inclusive to match the save loop: a count of 2 covers
                    // apppath0, apppath1 and apppath2. The int counter also lets the loop end when
                    // the 16-bit count is at its maximum.
                    for (int i = 0; i <= c.state_.menuItemCount; ++i) {
                        c.forgetRefusedValue("apppath" + std::to_string(i));
                    }
                })
            .property(
                prop("MenuNum", 24, VarType::Integer),
                [](T& c) { return Variant(c.state_.menuNum); },
                [](T& c, const Variant& v) { c.state_.menuNum = v.toInteger(); })
            // Attaching to the form.
            .method(method("SetFormActive", 30, VarType::Empty,
                           "Placed in the Form Load event to start receiving the forms messages.",
                           {arg("FrmName", VarType::Object)}),
                    [](T& c, Args a) { c.setFormActive(objectArg(a, 0)); })
            .method(method("DeActivateForm", 31, VarType::Empty,
                           "Used to stop receiving the forms messges."),
                    [](T& c, Args) { c.deActivateForm(); })
            .method(method("Destroy", 32, VarType::Empty, ""), [](T& c, Args) { c.destroy(); })
            .method(
                method("GetFormMenuInfo", 33, VarType::Empty, "",
                       {opt("IconNumInFile", VarType::Variant), opt("SepBar", VarType::Variant),
                        opt("FileToExtractIconFrom", VarType::Variant),
                        opt("HilightText", VarType::Variant), opt("DisplayIcon", VarType::Variant),
                        opt("MenuBold", VarType::Variant), opt("MenuItalic", VarType::Variant),
                        opt("TextColor", VarType::Variant, Variant(int32_t(0x80000007u))),
                        opt("MenuWidth", VarType::Variant), opt("DeleteFMenu", VarType::Variant),
                        opt("LoadFromOther", VarType::Variant)}),
                [](T& c, Args) { c.getFormMenuInfo(); })
            .method(method("UseFormMenu", 34, VarType::Empty, ""),
                    [](T& c, Args) { c.useFormMenu(); })
            // Menus built in code.
            .method(method("CreateFormMenu", 35, VarType::Long,
                           "Used to programmatically create a menu.",
                           {arg("MenuNum", VarType::Integer), opt("IconSize", VarType::Integer),
                            opt("MenuWidth", VarType::Integer)}),
                    [](T& c, Args a) {
                        // The handle goes back as a signed Long with its bits kept, so a valid
                        // handle may look negative to the caller. An omitted IconSize or MenuWidth
                        // reaches the control as 0.
                        return Variant(static_cast<int32_t>(
                            c.createFormMenu(intArg(a, 0), intArg(a, 1), intArg(a, 2)).value));
                    })
            .method(method("GetFormMenu", 36, VarType::Long, "Returns the handle of a forms menu.",
                           {arg("MenuNum", VarType::Integer), opt("IconSize", VarType::Integer),
                            opt("MenuWidth", VarType::Integer)}),
                    [](T& c, Args a) {
                        // Handle and omitted arguments are treated as in CreateFormMenu.
                        return Variant(static_cast<int32_t>(
                            c.getFormMenu(intArg(a, 0), intArg(a, 1), intArg(a, 2)).value));
                    })
            .method(method("GetFormSystemMenu", 37, VarType::Long,
                           "Returns the handle of a forms system menu.",
                           {arg("MenuNum", VarType::Integer), arg("IconSize", VarType::Integer),
                            opt("MenuWidth", VarType::Integer)}),
                    [](T& c, Args a) {
                        // IconSize is declared as required here, unlike in the two methods above,
                        // but an Empty value would still be read as 0.
                        return Variant(static_cast<int32_t>(
                            c.getFormSystemMenu(intArg(a, 0), intArg(a, 1), intArg(a, 2)).value));
                    })
            .method(method("DestroyPopUp", 38, VarType::Empty,
                           "Used to destroy a programmatically created menu.",
                           {arg("MenuNum", VarType::Integer)}),
                    [](T& c, Args a) { c.destroyPopUp(intArg(a, 0)); })
            .method(
                method("AddMenuItems", 39, VarType::Empty,
                       "Used to add menu items to a programmatically created menu.",
                       {arg("MenuNum", VarType::Integer), arg("CommandNum", VarType::Integer),
                        arg("id", VarType::Integer), arg("MenuCaption", VarType::String),
                        arg("IconNumInFile", VarType::Integer), arg("SepBar", VarType::Long),
                        opt("PopUp", VarType::Long), opt("FileToExtractIconFrom", VarType::String),
                        opt("HilightText", VarType::String), opt("DisplayIcon", VarType::Boolean),
                        opt("MenuBold", VarType::Boolean), opt("MenuItalic", VarType::Boolean),
                        opt("TextColor", VarType::Long, Variant(int32_t(0x80000007u))),
                        opt("Checked", VarType::Boolean, Variant(false)),
                        opt("LoadFromOther", VarType::Variant),
                        opt("RemoveFirstItem", VarType::Boolean)}),
                [](T& c, Args a) {
                    // Indexes 6 to 15 are the optional arguments and travel in this structure. The
                    // six required ones, 0 to 5, are passed directly in the call at the end.
                    AddItemOptions o;
                    // Takes back a handle that CreateFormMenu returned as a Long. Going through
                    // uint32_t first keeps a negative Long from being sign-extended if the handle
                    // type is wider. Left out, it is a null handle.
                    o.popUp = win::HMENU(static_cast<uint32_t>(longArg(a, 6)));
                    o.fileToExtractIconFrom = textArg(a, 7);
                    o.hilightText = textArg(a, 8);
                    o.displayIcon = boolArg(a, 9);
                    o.bold = boolArg(a, 10);
                    o.italic = boolArg(a, 11);
                    // Repeats the default from the parameter list, because an argument left out
                    // may arrive as Missing and the reader's own fallback would be 0. The two
                    // values have to be kept the same.
                    o.textColor = static_cast<uint32_t>(longArg(a, 12, int32_t(0x80000007u)));
                    o.checked = boolArg(a, 13);
                    // This argument may be a number or an object, so it is read by hand. When it
                    // is left out, the field keeps the default that AddItemOptions gives it.
                    if (a.size() > 14 && !a[14].isMissing()) {
                        // An object is asked for its Handle property, and anything else is taken
                        // as the handle value itself.
                        o.loadFromOther = a[14].isObject()
                                              ? a[14].toObject()->get("Handle").toLong()
                                              : a[14].toLong();
                    }
                    o.removeFirstItem = boolArg(a, 15);
                    // SepBar is a Long and so is read with longArg, while the other numeric
                    // arguments in this call are Integers.
                    c.addMenuItems(intArg(a, 0), intArg(a, 1), intArg(a, 2), textArg(a, 3),
                                   intArg(a, 4), longArg(a, 5), o);
                })
            .method(
                method("RemoveMenuItem", 40, VarType::Empty,
                       "Used to remove a menu item from a programmatically created menu.",
                       {arg("MenuNum", VarType::Integer), arg("Menuitem", VarType::Integer),
                        arg("PositionInMenu", VarType::Integer)}),
                [](T& c, Args a) { c.removeMenuItem(intArg(a, 0), intArg(a, 1), intArg(a, 2)); })
            .method(method("PopMenuUp", 41, VarType::Empty,
                           "Used to display a programmatically created menu.",
                           {arg("ObjectToLineMenuTo", VarType::Object),
                            arg("MenuNum", VarType::Integer),
                            opt("LineUpMenuToControl", VarType::Integer),
                            opt("x", VarType::Integer), opt("y", VarType::Integer)}),
                    [](T& c, Args a) {
                        // A first argument that is not an object arrives as null. The alignment, x
                        // and y are 0 when left out, so the control cannot tell an omitted
                        // coordinate from an explicit 0.
                        c.popMenuUp(objectArg(a, 0), intArg(a, 1), intArg(a, 2), intArg(a, 3),
                                    intArg(a, 4));
                    })
            .method(method("EnableMnuItem", 42, VarType::Empty,
                           "Enables a menu item on a programmatically created menu.",
                           addressedAnd({opt("TopLevel", VarType::Boolean, Variant(false)),
                                         opt("RefreshWin", VarType::Boolean, Variant(false))})),
                    [](T& c, Args a) {
                        // EnableMnuItem and DisAbleMnuItem share one control method, and the last
                        // argument tells them apart: true enables. TopLevel and RefreshWin are
                        // false when left out.
                        c.enableMenuItem(intArg(a, 0), intArg(a, 1), intArg(a, 2), boolArg(a, 3),
                                         boolArg(a, 4), true);
                    })
            .method(method("DisAbleMnuItem", 43, VarType::Empty,
                           "Disabled a menu item on a programmatically created menu.",
                           addressedAnd({opt("TopLevel", VarType::Boolean, Variant(false)),
                                         opt("RefreshWin", VarType::Boolean, Variant(false))})),
                    [](T& c, Args a) {
                        // The same call with false as its last argument, which disables the entry.
                        // A change to the argument order has to be made in both handlers.
                        c.enableMenuItem(intArg(a, 0), intArg(a, 1), intArg(a, 2), boolArg(a, 3),
                                         boolArg(a, 4), false);
                    })
            .method(
                method("CheckMenu", 44, VarType::Empty,
                       "Used to check/uncheck a menu items on a programmatically created menu. ",
                       addressedAnd({arg("Checked", VarType::Boolean)})),
                [](T& c, Args a) {
                    // Checked is required and gives the state to set. The call does not toggle, so
                    // repeating it with the same value asks for the same state.
                    c.checkMenu(intArg(a, 0), intArg(a, 1), intArg(a, 2), boolArg(a, 3));
                })
            .method(method("IsChecked", 45, VarType::Boolean,
                           "Returns checked status of menu item.", kAddressed),
                    [](T& c, Args a) {
                        return Variant(c.isChecked(intArg(a, 0), intArg(a, 1), intArg(a, 2)));
                    })
            .method(method("GetCaption", 46, VarType::String,
                           "Returns the caption of programmatically created menu.", kAddressed),
                    [](T& c, Args a) {
                        return Variant(c.getCaption(intArg(a, 0), intArg(a, 1), intArg(a, 2)));
                    })
            .method(
                method("SetCaption", 47, VarType::Empty,
                       "Used to change a caption of a Used to change a caption of a "
                       "programmatically created menu.\n",
                       addressedAnd({ParamInfo{"vNewValue", VarType::String, false, false, {}}})),
                [](T& c, Args a) {
                    // The caption follows the three addressing arguments, at index 3. An Empty
                    // value is not rejected but converted to text by textArg.
                    c.setCaption(intArg(a, 0), intArg(a, 1), intArg(a, 2), textArg(a, 3));
                })
            .method(method("SetIcon", 48, VarType::Empty, "Used to change an icon.",
                           {arg("Menuitem", VarType::Integer), arg("Pic", VarType::Variant)}),
                    [](T& c, Args a) { c.setIcon(intArg(a, 0), a[1]); })
            .method(
                method("GetMenuHwnd", 49, VarType::Long, "", {arg("MenuNum", VarType::Integer)}),
                [](T& c, Args a) { return Variant(c.getMenuHwnd(intArg(a, 0))); })
            .method(
                method("GetSubMenuHwnd", 50, VarType::Long, "", {arg("MenuNum", VarType::Integer)}),
                [](T& c, Args a) { return Variant(c.getSubMenuHwnd(intArg(a, 0))); })
            .method(method("GetMenuFile", 51, VarType::Variant,
                           "Returns the file the icon was extracted from.",
                           {arg("CommandNum", VarType::Integer)}),
                    [](T& c, Args a) { return Variant(c.getMenuFile(intArg(a, 0))); })
            .method(method("Insert", 52, VarType::Empty, "", {arg("LstBox", VarType::Object)}),
                    [](T& c, Args a) { c.insert(objectArg(a, 0)); })
            .method(method("Remove", 53, VarType::Empty, "", {arg("LstBox", VarType::Object)}),
                    [](T& c, Args a) { c.remove(objectArg(a, 0)); })
            .method(method("GetFormInfo", 54, VarType::Empty, "", {arg("xList", VarType::Object)}),
                    [](T& c, Args a) { c.getFormInfo(objectArg(a, 0)); })
            // Files.
            .method(method("DirectoryDump", 55, VarType::Empty,
                           "Used to dump a directories contents to a listbox.",
                           {arg("path", VarType::String), arg("ExtToFind", VarType::String),
                            opt("LstBox", VarType::Object), opt("Dsply", VarType::Object)}),
                    [](T& c, Args a) {
                        // Both objects are optional, and each is passed as null when the caller
                        // leaves it out.
                        c.directoryDump(textArg(a, 0), objectArg(a, 2), objectArg(a, 3));
                    })
            .method(method("StripPath", 56, VarType::Variant, "Used to strip a files path.",
                           {arg("FileName", VarType::String)}),
                    [](T&, Args a) { return Variant(stripPath(textArg(a, 0))); })
            .method(method("RunFile", 57, VarType::Empty,
                           "Used to run a file with its associated program.  Also opens a Url or "
                           "if passed an e-mail address, opens your e-mail client.",
                           {arg("FileToRun", VarType::String)}),
                    [](T& c, Args a) { c.runFile(textArg(a, 0)); })
            .method(method("GetWinDir", 58, VarType::String, "Returns the Windows directory."),
                    [](T&, Args) { return Variant(shared().windowsDir); })
            .method(method("GetWinSysDir", 59, VarType::String,
                           "Returns the Windows System directory."),
                    [](T&, Args) { return Variant(shared().systemDir); })
            .method(
                method("GetImageList", 60, VarType::Variant, "", {opt("ListBx", VarType::Object)}),
                [](T&, Args) { return Variant(); })
            .method(method("IsThisVB", 61, VarType::Boolean, ""),
                    [](T&, Args) { return Variant(isThisVB()); })
            .method(method("WindowProc", 62, VarType::Long, "",
                           {arg("hWnd", VarType::Long), arg("uMsg", VarType::Long),
                            arg("wParam", VarType::Long), arg("lParam", VarType::Long),
                            arg("RetVal", VarType::Long)}),
                    [](T& c, Args a) {
                        // Starts from the caller's RetVal, because windowProc takes this variable
                        // as its last argument and may leave it as it was.
                        win::LRESULT retVal = longArg(a, 4);
                        // The window handle goes through uint32_t so that a Long with the top bit
                        // set is not sign-extended. The remaining parameters are cast straight
                        // from their signed Longs.
                        const win::LRESULT r = c.windowProc(
                            win::HWND(static_cast<uint32_t>(longArg(a, 0))),
                            static_cast<win::UINT>(longArg(a, 1)),
                            static_cast<win::WPARAM>(longArg(a, 2)), longArg(a, 3), retVal);
                        // Copies the variable back into the argument slot. RetVal is declared by
                        // reference, so this is how the caller sees the changed value. The slot is
                        // indexed without a length test, which needs all five required arguments
                        // to be present.
                        a[4] = Variant(retVal);
                        // The method's own result is separate from RetVal, so a caller gets two
                        // values from one call: this one and the one written back above.
                        return Variant(r);
                    })
            .event({"MenuHelp",
                    1,
                    {arg("MenuNum", VarType::Integer), arg("CommandNum", VarType::Integer),
                     arg("Index", VarType::Integer), arg("MenuHelpText", VarType::String)},
                    "An entry is highlighted or the cursor rests on the menu bar"})
            .event({"Click",
                    2,
                    {arg("MenuNum", VarType::Integer), arg("CommandNum", VarType::Integer),
                     arg("Index", VarType::Integer)},
                    "A menu entry was chosen"});
    // The reference stays valid until the program's static objects are destroyed, so callers can
    // hold on to it without copying the table.
    return d;
}

} // namespace menus
