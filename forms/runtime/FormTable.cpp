// The form's members as programs and components reach them by name.

#include "forms/runtime/ControlsCollection.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/Members.h"
#include "forms/runtime/MenuItem.h"
#include "platform/kernel/RuntimeError.h"

namespace forms {

using container::Variant;
using container::VarType;

namespace {

// Builds the member table by chaining calls on the moved table, which relies on each call changing
// t in place. Properties take ids 1 to 17 and methods 30 to 35; events are numbered separately,
// from 1. A property given no setter, such as Name, hWnd or Controls, is read-only. The saver
// walks this same list: a plain property with both a getter and a setter is written to the form
// file when it differs from a fresh form's, unless notSaved names it or it is hidden, so adding
// one here also adds it to saved forms.
container::DispatchTable<Form> formTable() {
    container::DispatchTable<Form> t("Form", "_Form", "A form");
    std::move(t)
        .property({"Name", 1, VarType::String, "The form's name"},
                  [](Form& f) { return Variant(f.name()); })
        .property(
            {"Caption", 2, VarType::String, "Title bar text"},
            [](Form& f) { return Variant(f.caption()); },
            [](Form& f, const Variant& v) { f.setCaption(v.toString()); })
        .property(
            {"BorderStyle", 3, VarType::Integer, "0 none, 1 fixed, 2 sizable, 3 dialog, 4 tool"},
            [](Form& f) { return Variant(int16_t(f.borderStyle())); },
            [](Form& f, const Variant& v) { f.setBorderStyle(BorderStyle(v.toInteger())); })
        .property(
            {"MinButton", 4, VarType::Boolean, "Minimise button"},
            [](Form& f) { return Variant(f.minButton()); },
            [](Form& f, const Variant& v) { f.setMinButton(v.toBool()); })
        .property(
            {"MaxButton", 5, VarType::Boolean, "Maximise button"},
            [](Form& f) { return Variant(f.maxButton()); },
            [](Form& f, const Variant& v) { f.setMaxButton(v.toBool()); })
        .property(
            {"ShowInTaskbar", 6, VarType::Boolean, "Listed in the task bar"},
            [](Form& f) { return Variant(f.showInTaskbar()); },
            [](Form& f, const Variant& v) { f.setShowInTaskbar(v.toBool()); })
        .property(
            {"StartUpPosition", 7, VarType::Integer, "0 manual, 2 centre of the screen"},
            [](Form& f) { return Variant(int16_t(f.startUpPosition())); },
            [](Form& f, const Variant& v) {
                // The range is checked before the cast, so a bad number never becomes a
                // StartUpPosition. All of 0 to 3 pass, also 1 and 3, which the description leaves
                // out; -1 or 4 raises the error and the form keeps its setting.
                int16_t p = v.toInteger();
                if (p < 0 || p > 3) {
                    throw win::RuntimeError(win::err::InvalidPropertyValue);
                }
                f.setStartUpPosition(StartUpPosition(p));
            })
        .property(
            {"Left", 8, VarType::Single, "Left edge in twips"},
            [](Form& f) { return Variant(float(f.leftTwips())); },
            [](Form& f, const Variant& v) {
                // moveTwips takes the whole rectangle, so the three other parts are read back from
                // the form and passed unchanged. The value is read as a Single but set through
                // toLong, so positions are whole twips.
                f.moveTwips(v.toLong(), f.topTwips(), f.widthTwips(), f.heightTwips());
            })
        .property(
            {"Top", 9, VarType::Single, "Top edge in twips"},
            [](Form& f) { return Variant(float(f.topTwips())); },
            [](Form& f, const Variant& v) {
                f.moveTwips(f.leftTwips(), v.toLong(), f.widthTwips(), f.heightTwips());
            })
        .property(
            {"Width", 10, VarType::Single, "Outer width in twips"},
            [](Form& f) { return Variant(float(f.widthTwips())); },
            [](Form& f, const Variant& v) {
                f.moveTwips(f.leftTwips(), f.topTwips(), v.toLong(), f.heightTwips());
            })
        .property(
            {"Height", 11, VarType::Single, "Outer height in twips"},
            [](Form& f) { return Variant(float(f.heightTwips())); },
            [](Form& f, const Variant& v) {
                // Setting Left, Top, Width and Height in turn moves the form four times; the Move
                // method does it in one call.
                f.moveTwips(f.leftTwips(), f.topTwips(), f.widthTwips(), v.toLong());
            })
        .property(
            {"Visible", 12, VarType::Boolean, "Whether the form shows"},
            [](Form& f) { return Variant(f.visible()); },
            [](Form& f, const Variant& v) { v.toBool() ? f.show() : f.hide(); })
        .property(
            {"Tag", 13, VarType::String, "Free text for the program"},
            [](Form& f) { return Variant(f.tag()); },
            [](Form& f, const Variant& v) { f.setTag(v.toString()); })
        .property({"hWnd", 14, VarType::Long, "The form's window handle"},
                  [](Form& f) { return Variant(int32_t(f.hwnd().value)); })
        .property({"Controls", 15, VarType::Object, "The form's controls"},
                  [](Form& f) { return Variant(container::ObjectRef(f.controls())); })
        .property(
            {"ControlBox", 16, VarType::Boolean, "System menu and close button"},
            [](Form& f) { return Variant(f.controlBox()); },
            [](Form& f, const Variant& v) { f.setControlBox(v.toBool()); })
        .property(
            {"KeyPreview", 17, VarType::Boolean, "Form sees keys first"},
            [](Form& f) { return Variant(f.keyPreview()); },
            [](Form& f, const Variant& v) { f.setKeyPreview(v.toBool()); })
        .method({"Show",
                 30,
                 VarType::Empty,
                 "Shows the form (1: modal)",
                 {{"Modal", VarType::Integer, true}}},
                [](Form& f, std::span<Variant> a) {
                    // Only exactly 1 is modal. An omitted argument, 0 or 2 shows the form
                    // modeless, and isMissing is tested first so that an omitted argument is not
                    // converted.
                    f.show(!a[0].isMissing() && a[0].toInteger() == 1);
                    return Variant();
                })
        .method({"Hide", 31, VarType::Empty, "Hides the form"},
                [](Form& f, std::span<Variant>) {
                    f.hide();
                    return Variant();
                })
        .method({"Move",
                 32,
                 VarType::Empty,
                 "Moves and sizes the form (twips)",
                 {{"Left", VarType::Double},
                  {"Top", VarType::Double, true},
                  {"Width", VarType::Double, true},
                  {"Height", VarType::Double, true}}},
                [](Form& f, std::span<Variant> a) {
                    // An omitted argument keeps the form's current value: Move 100, , 3000 sets
                    // Left to 100 and Width to 3000 and leaves Top and Height alone. The index
                    // follows the parameter list above, and an omitted argument is expected to be
                    // present in the span as a missing Variant. Left is required, so it does not
                    // go through here.
                    auto pick = [&](size_t i, int32_t now) {
                        return a[i].isMissing() ? now : a[i].toLong();
                    };
                    f.moveTwips(a[0].toLong(), pick(1, f.topTwips()), pick(2, f.widthTwips()),
                                pick(3, f.heightTwips()));
                    return Variant();
                })
        .method({"Refresh", 33, VarType::Empty, "Repaints the form"},
                [](Form& f, std::span<Variant>) {
                    f.refresh();
                    return Variant();
                })
        .method({"PopupMenu",
                 34,
                 VarType::Empty,
                 "Shows a menu as a popup",
                 {{"Menu", VarType::Object},
                  {"Flags", VarType::Long, true},
                  {"X", VarType::Double, true},
                  {"Y", VarType::Double, true}}},
                [](Form& f, std::span<Variant> a) {
                    // The cast gives null for an object of another class, which becomes a type
                    // mismatch below. The shared pointer also keeps the menu item alive while the
                    // popup is open and the chosen item's click runs.
                    auto menu = std::dynamic_pointer_cast<MenuItem>(a[0].toObject());
                    if (!menu) {
                        throw win::RuntimeError(win::err::TypeMismatch);
                    }
                    // The zeros only fill the variables; they are never used as a position,
                    // because the pointers passed below are then null.
                    double x = a[2].isMissing() ? 0 : a[2].toDouble();
                    double y = a[3].isMissing() ? 0 : a[3].toDouble();
                    // Both coordinates are needed. With only X or only Y given, both are ignored
                    // and the popup opens at the mouse pointer.
                    bool at = !a[2].isMissing() && !a[3].isMissing();
                    // popupMenu keeps just the low byte of the flags and maps X and Y from the
                    // form's scale to pixels. It returns after the menu has closed and the chosen
                    // command has been clicked, so the caller's next statement runs after that
                    // handler.
                    f.popupMenu(*menu, a[1].isMissing() ? 0 : uint32_t(a[1].toLong()),
                                at ? &x : nullptr, at ? &y : nullptr);
                    return Variant();
                })
        .method({"Unload", 35, VarType::Empty, "Unloads the form"},
                [](Form& f, std::span<Variant>) {
                    // The mode marks the unload as coming from program code.
                    f.unload(UnloadMode::Code);
                    return Variant();
                })
        .event({"Load", 1})
        .event({"Unload", 2, {{"Cancel", VarType::Integer, false, true}}})
        .event({"QueryUnload",
                3,
                {{"Cancel", VarType::Integer, false, true}, {"UnloadMode", VarType::Integer}}})
        .event({"Resize", 4})
        .event({"Paint", 5})
        .event({"Activate", 6})
        .event({"Deactivate", 7});
    // The shared input events are moved into the table one by one, so the loop needs a list it may
    // empty.
    for (container::EventInfo& e : inputEvents()) {
        std::move(t).event(std::move(e));
    }
    // Takes the table over and returns it with the canvas members added; t must not be used after
    // this.
    return addCanvasMembers(std::move(t));
}

} // namespace

// Built once, on the first call, and shared by all forms. That works because the handlers keep
// nothing of their own and receive the form as an argument.
const container::DispatchTableBase& Form::table() {
    static const container::DispatchTable<Form> t = formTable();
    return t;
}

} // namespace forms
