/*
 * Fills a dispatch table with entries whose lambdas turn a Variant call into a typed call on the
 * object. Control members end in IntrinsicControl's accessors; drawing members fetch the canvas
 * anew at each call and work on it. Setters convert the value before they call the object, so a
 * failed conversion leaves it unchanged. Both helpers change the caller's table in place and hand
 * the same table back, which is what lets them be nested.
 */
#pragma once
// Member declarations shared by several classes' dispatch tables: the members every intrinsic
// control has, and the drawing-surface members of forms and picture boxes. A class table starts
// with these and adds its own with ids from kFirstOwnMemberId up, so shared ids never clash:
//
//   static const auto t = addCanvasMembers(addControlMembers(
//       DispatchTable<PictureBox>("PictureBox", "_PictureBox")))
//       .property({"Picture", kFirstOwnMemberId, VarType::Object, "..."}, ...);
//
// addCanvasMembers needs `Canvas* canvas()` and `void canvasChanged()` on the class.

#include "container/DispatchTable.h"
#include "forms/runtime/Canvas.h"
#include "forms/runtime/FontObject.h"
#include "forms/runtime/IntrinsicControl.h"

#include <span>

namespace forms {

// Above both shared ranges: control members use 1 to 17 with 20 and 21 for the focus events, and
// canvas members use 200 to 236.
inline constexpr container::DispId kFirstOwnMemberId = 1000;
// The canvas ids are offsets from this base, so a class that has both sets, such as a picture box,
// gets no id twice. A new offset must stay below 800 to keep clear of kFirstOwnMemberId.
inline constexpr container::DispId kFirstCanvasMemberId = 200;

// Standard event identifiers.
inline constexpr container::DispId DISPID_CLICK = -600;
// These are the stock OLE event ids. They are negative, so they cannot meet the positive member
// ids of the tables.
inline constexpr container::DispId DISPID_DBLCLICK = -601;
inline constexpr container::DispId DISPID_KEYDOWN = -602;
// KeyPress sits between KeyDown and KeyUp in the numbering, so the ids do not follow the order in
// which inputEvents lists the events.
inline constexpr container::DispId DISPID_KEYPRESS = -603;
inline constexpr container::DispId DISPID_KEYUP = -604;
inline constexpr container::DispId DISPID_MOUSEDOWN = -605;
inline constexpr container::DispId DISPID_MOUSEMOVE = -606;
inline constexpr container::DispId DISPID_MOUSEUP = -607;

// Click, DblClick, MouseDown/Move/Up (Button, Shift, X, Y), KeyDown/Up (KeyCode, Shift by
// reference), KeyPress (KeyAscii by reference).
std::vector<container::EventInfo> inputEvents();

// The Line method's arguments as a late-bound caller passes them:
//   Line X1, Y1, X2, Y2, [Color], [Flags "B" | "BF"], [Step1], [Step2]
// X1 and Y1 may be missing (from the current point); Step1 / Step2 make that point relative.
std::vector<container::ParamInfo> lineParams();
// Needs all eight slots, with missing variants for what was left out, and raises an error for
// fewer slots or for only one of X1 and Y1. The flag text is read by parseBoxFlag.
LineSpec lineSpecOf(std::span<container::Variant> args);
// Print [Text], [KeepLine]: KeepLine True leaves the current point after the text (";").
std::vector<container::ParamInfo> printParams();

// Which placement members a control shows: a box (Left, Top, Width, Height), only a position
// for a control of fixed size (the timer), or none for one placed by other members (the line's
// end points).
enum class Placement { Box, Position, None };

// T needs IntrinsicControl's accessors. The result refers to the table passed in, so when that is
// a temporary it must be moved into a variable within the same expression, as the static in a
// class's table() does.
template <class T>
container::DispatchTable<T>&& addControlMembers(container::DispatchTable<T>&& t,
                                                Placement placement = Placement::Box) {
    using container::Variant;
    using container::VarType;
    // std::move is only a cast here: the calls add to t itself, so the statements below can go on
    // using it. Name and Index get no setter and are read-only to callers. Index is Empty for a
    // control outside an array, whose index is -1, while element 0 gives 0.
    std::move(t)
        .property({"Name", 1, VarType::String, "The name of the control"},
                  [](T& c) { return Variant(c.name()); })
        .property({"Index", 2, VarType::Integer, "The element of a control array"},
                  [](T& c) { return c.index() < 0 ? Variant() : Variant(int16_t(c.index())); });
    // Box passes this test and the next, Position only this one, None neither. Ids are fixed per
    // member, so a control without Width and Height leaves 5 and 6 unused and the later ids do not
    // shift.
    if (placement != Placement::None) {
        std::move(t)
            .property(
                {"Left", 3, VarType::Single, "Distance from the container's left edge"},
                [](T& c) { return Variant(float(c.left())); },
                [](T& c, const Variant& v) { c.setLeft(v.toDouble()); })
            .property(
                {"Top", 4, VarType::Single, "Distance from the container's top edge"},
                [](T& c) { return Variant(float(c.top())); },
                [](T& c, const Variant& v) { c.setTop(v.toDouble()); });
    }
    // Sizes go through setWidth and setHeight, so a negative value raises an error here, unlike
    // one given to Move.
    if (placement == Placement::Box) {
        std::move(t)
            .property(
                {"Width", 5, VarType::Single, "Width in the container's scale"},
                [](T& c) { return Variant(float(c.width())); },
                [](T& c, const Variant& v) { c.setWidth(v.toDouble()); })
            .property(
                {"Height", 6, VarType::Single, "Height in the container's scale"},
                [](T& c) { return Variant(float(c.height())); },
                [](T& c, const Variant& v) { c.setHeight(v.toDouble()); });
    }
    // These members are added whatever the placement. Visible and Enabled call virtual setters, so
    // a control's own override also runs when a program sets the property.
    std::move(t)
        .property(
            {"Visible", 7, VarType::Boolean, "Whether the control shows"},
            [](T& c) { return Variant(c.visible()); },
            [](T& c, const Variant& v) { c.setVisible(v.toBool()); })
        .property(
            {"Enabled", 8, VarType::Boolean, "Whether the control takes input"},
            [](T& c) { return Variant(c.enabled()); },
            [](T& c, const Variant& v) { c.setEnabled(v.toBool()); })
        .property(
            {"Tag", 9, VarType::String, "Free text for the program"},
            [](T& c) { return Variant(c.tag()); },
            [](T& c, const Variant& v) { c.setTag(v.toString()); })
        .property(
            {"TabIndex", 10, VarType::Integer, "Position in the Tab order"},
            [](T& c) { return Variant(c.tabIndex()); },
            [](T& c, const Variant& v) { c.setTabIndex(v.toInteger()); })
        .property(
            {"TabStop", 11, VarType::Boolean, "Whether Tab stops at the control"},
            [](T& c) { return Variant(c.tabStop()); },
            [](T& c, const Variant& v) { c.setTabStop(v.toBool()); })
        .property({"Container", 12, VarType::Object, "The form, frame or picture box holding it"},
                  [](T& c) { return Variant(c.containerObject()); })
        .property({"Parent", 13, VarType::Object, "The form the control is on"},
                  [](T& c) { return Variant(c.parentObject()); })
        .property({"hWnd", 14, VarType::Long, "The control's window handle"},
                  [](T& c) { return Variant(int32_t(c.hwnd().value)); })
        .method({"Move",
                 15,
                 VarType::Empty,
                 "Moves and sizes the control",
                 {{"Left", VarType::Double},
                  {"Top", VarType::Double, true},
                  {"Width", VarType::Double, true},
                  {"Height", VarType::Double, true}}},
                [](T& c, std::span<Variant> a) {
                    // An omitted argument keeps the current value. With the control at 100, 200
                    // and sized 1200 by 495, Move 240 becomes move(240, 200, 1200, 495). The four
                    // slots must exist even when the caller gave only Left.
                    auto pick = [&](size_t i, double current) {
                        return a[i].isMissing() ? current : a[i].toDouble();
                    };
                    // The current values are read in the container's scale, the same units move
                    // expects, and all of them before anything changes. One call then places the
                    // window once, where four setters would move it four times.
                    c.move(pick(0, c.left()), pick(1, c.top()), pick(2, c.width()),
                           pick(3, c.height()));
                    return Variant();
                })
        .method({"SetFocus", 16, VarType::Empty, "Gives the control the keyboard focus"},
                [](T& c, std::span<Variant>) {
                    // Goes through the form when there is one, as a mouse press does, and straight
                    // to the window otherwise.
                    c.takeFocus();
                    return Variant();
                })
        .method({"Refresh", 17, VarType::Empty, "Repaints the control"},
                [](T& c, std::span<Variant>) {
                    // A control with a window is repainted before this returns; a windowless one
                    // waits for its holder's next paint.
                    c.refresh();
                    return Variant();
                });
    // inputEvents builds a fresh list for each call, so its entries can be moved into the table
    // instead of copied.
    for (container::EventInfo& e : inputEvents()) {
        std::move(t).event(std::move(e));
    }
    // The focus events carry no arguments. controlProc fires them by these names, so the spelling
    // here and there must agree.
    std::move(t).event({"GotFocus", 20}).event({"LostFocus", 21});
    // t is a named reference and so an lvalue; the cast is needed to return it as an rvalue
    // reference.
    return std::move(t);
}

// The lambdas use canvas() without a null test, so the class must have a canvas whenever one of
// these members is called. IntrinsicControl's default canvas() returns null, so a control has to
// override it before it uses this helper.
template <class T> container::DispatchTable<T>&& addCanvasMembers(container::DispatchTable<T>&& t) {
    using container::Variant;
    using container::VarType;
    // Property offsets run from 0 to 23 and method offsets from 30 to 36, which leaves 24 to 29
    // free.
    constexpr container::DispId b = kFirstCanvasMemberId;
    // The canvas works in double while these properties are declared Single, hence the narrowing.
    // The getters capture this helper by value because the table keeps them after this function
    // has returned.
    auto num = [](double v) { return Variant(float(v)); };
    // As in addControlMembers, t is changed in place. Enumerations and numbers are passed on as
    // converted; no range is checked at this level.
    std::move(t)
        .property(
            {"ScaleMode", b + 0, VarType::Integer, "Units of the coordinate system"},
            [](T& o) { return Variant(int16_t(o.canvas()->scaleMode())); },
            [](T& o, const Variant& v) { o.canvas()->setScaleMode(ScaleMode(v.toInteger())); })
        .property(
            {"ScaleLeft", b + 1, VarType::Single, "Left edge in the user scale"},
            [num](T& o) { return num(o.canvas()->scaleLeft()); },
            [](T& o, const Variant& v) { o.canvas()->setScaleLeft(v.toDouble()); })
        .property(
            {"ScaleTop", b + 2, VarType::Single, "Top edge in the user scale"},
            [num](T& o) { return num(o.canvas()->scaleTop()); },
            [](T& o, const Variant& v) { o.canvas()->setScaleTop(v.toDouble()); })
        .property(
            {"ScaleWidth", b + 3, VarType::Single, "Client width in the scale"},
            [num](T& o) { return num(o.canvas()->scaleWidth()); },
            [](T& o, const Variant& v) { o.canvas()->setScaleWidth(v.toDouble()); })
        .property(
            {"ScaleHeight", b + 4, VarType::Single, "Client height in the scale"},
            [num](T& o) { return num(o.canvas()->scaleHeight()); },
            [](T& o, const Variant& v) { o.canvas()->setScaleHeight(v.toDouble()); })
        .property(
            {"CurrentX", b + 5, VarType::Single, "Horizontal drawing position"},
            [num](T& o) { return num(o.canvas()->currentX()); },
            [](T& o, const Variant& v) { o.canvas()->setCurrentX(v.toDouble()); })
        .property(
            {"CurrentY", b + 6, VarType::Single, "Vertical drawing position"},
            [num](T& o) { return num(o.canvas()->currentY()); },
            [](T& o, const Variant& v) { o.canvas()->setCurrentY(v.toDouble()); })
        .property(
            {"DrawStyle", b + 7, VarType::Integer, "Pen style: 0 solid ... 5 none"},
            [](T& o) { return Variant(o.canvas()->drawStyle()); },
            [](T& o, const Variant& v) { o.canvas()->setDrawStyle(v.toInteger()); })
        .property(
            {"DrawMode", b + 8, VarType::Integer, "Raster mix: 13 copy pen"},
            [](T& o) { return Variant(o.canvas()->drawMode()); },
            [](T& o, const Variant& v) { o.canvas()->setDrawMode(v.toInteger()); })
        .property(
            {"DrawWidth", b + 9, VarType::Integer, "Pen width in pixels"},
            [](T& o) { return Variant(o.canvas()->drawWidth()); },
            [](T& o, const Variant& v) { o.canvas()->setDrawWidth(v.toInteger()); })
        .property(
            {"FillStyle", b + 10, VarType::Integer, "Box fill: 0 solid, 1 none"},
            [](T& o) { return Variant(o.canvas()->fillStyle()); },
            [](T& o, const Variant& v) { o.canvas()->setFillStyle(v.toInteger()); })
        .property(
            {"FillColor", b + 11, VarType::Long, "Colour of box fills"},
            [](T& o) { return Variant(int32_t(o.canvas()->fillColor())); },
            [](T& o, const Variant& v) { o.canvas()->setFillColor(uint32_t(v.toLong())); })
        .property(
            {"ForeColor", b + 12, VarType::Long, "Colour of lines and text"},
            [](T& o) { return Variant(int32_t(o.canvas()->foreColor())); },
            [](T& o, const Variant& v) { o.canvas()->setForeColor(uint32_t(v.toLong())); })
        .property(
            {"BackColor", b + 13, VarType::Long, "Background colour"},
            [](T& o) { return Variant(int32_t(o.canvas()->backColor())); },
            [](T& o, const Variant& v) {
                // The canvas takes the colour first and the class is told afterwards, so
                // canvasChanged already finds the new value. The setters for ForeColor and
                // FillColor do not call it.
                o.canvas()->setBackColor(uint32_t(v.toLong()));
                o.canvasChanged();
            })
        .property(
            {"FontTransparent", b + 14, VarType::Boolean, "Text without background"},
            [](T& o) { return Variant(o.canvas()->fontTransparent()); },
            [](T& o, const Variant& v) { o.canvas()->setFontTransparent(v.toBool()); })
        .property(
            {"AutoRedraw", b + 15, VarType::Boolean, "Draw into a persistent image"},
            [](T& o) { return Variant(o.canvas()->autoRedraw()); },
            [](T& o, const Variant& v) {
                // Same order as for BackColor: canvasChanged runs when the canvas is already in
                // its new mode.
                o.canvas()->setAutoRedraw(v.toBool());
                o.canvasChanged();
            })
        .property({"hDC", b + 16, VarType::Long, "Device context of the drawing surface"},
                  [](T& o) { return Variant(int32_t(o.canvas()->hDC().value)); })
        .property(
            {"FontName", b + 17, VarType::String, "Font face"},
            [](T& o) { return Variant(o.canvas()->font().name); },
            [](T& o, const Variant& v) {
                // The font is set as a whole, so the setter copies the current one, changes one
                // field and gives it back. Setting FontName on a bold 12-point font therefore
                // keeps it bold and at 12 points. The other Font properties below work the same
                // way.
                FontSpec f = o.canvas()->font();
                f.name = v.toString();
                o.canvas()->setFont(f);
            })
        .property(
            {"FontSize", b + 18, VarType::Single, "Font size in points"},
            [](T& o) { return Variant(float(o.canvas()->font().size)); },
            [](T& o, const Variant& v) {
                // The size is kept as a double and narrowed to Single only when it is read.
                FontSpec f = o.canvas()->font();
                f.size = v.toDouble();
                o.canvas()->setFont(f);
            })
        .property(
            {"FontBold", b + 19, VarType::Boolean, "Bold text"},
            [](T& o) { return Variant(o.canvas()->font().bold); },
            [](T& o, const Variant& v) {
                FontSpec f = o.canvas()->font();
                f.bold = v.toBool();
                o.canvas()->setFont(f);
            })
        .property(
            {"FontItalic", b + 20, VarType::Boolean, "Italic text"},
            [](T& o) { return Variant(o.canvas()->font().italic); },
            [](T& o, const Variant& v) {
                FontSpec f = o.canvas()->font();
                f.italic = v.toBool();
                o.canvas()->setFont(f);
            })
        .property(
            {"FontUnderline", b + 21, VarType::Boolean, "Underlined text"},
            [](T& o) { return Variant(o.canvas()->font().underline); },
            [](T& o, const Variant& v) {
                FontSpec f = o.canvas()->font();
                f.underline = v.toBool();
                o.canvas()->setFont(f);
            })
        .property(
            {"FontStrikethru", b + 22, VarType::Boolean, "Struck-through text"},
            [](T& o) { return Variant(o.canvas()->font().strikethrough); },
            [](T& o, const Variant& v) {
                // The field is called strikethrough although the property is spelled
                // FontStrikethru; callers bind to the property's spelling.
                FontSpec f = o.canvas()->font();
                f.strikethrough = v.toBool();
                o.canvas()->setFont(f);
            })
        .objectProperty(
            {"Font", b + 23, VarType::Object, "The font as an object"},
            [](T& o) { return Variant(fontObjectOf(o)); },
            [](T& o, const Variant& v) {
                // A null object is ignored and the present font stays, since assign takes a
                // reference and needs a real object.
                if (container::ObjectRef f = v.toObject()) {
                    FontObject::assign(o, *f);
                }
            })
        .method({"Line", b + 30, VarType::Empty, "Draws a line, box or filled box", lineParams()},
                [](T& o, std::span<Variant> a) {
                    // lineSpecOf checks and converts every argument before the canvas is touched,
                    // so a bad call draws nothing.
                    o.canvas()->line(lineSpecOf(a));
                    return Variant();
                })
        .method(
            {"Print", b + 31, VarType::Empty, "Prints text at the current point", printParams()},
            [](T& o, std::span<Variant> a) {
                // Print without arguments prints an empty text and, with KeepLine missing too,
                // still ends the line.
                std::string text = a[0].isMissing() ? std::string() : a[0].toString();
                bool keep = !a[1].isMissing() && a[1].toBool();
                // The canvas's flag has the opposite sense of KeepLine: Print "a", True calls
                // print("a", false), and plain Print "a" calls print("a", true).
                o.canvas()->print(text, !keep);
                return Variant();
            })
        .method({"TextWidth",
                 b + 32,
                 VarType::Single,
                 "Width of text in the scale",
                 {{"Text", VarType::String}}},
                [](T& o, std::span<Variant> a) {
                    // The width comes from the canvas, in its current scale, so the same text
                    // gives another number after ScaleMode changes.
                    return Variant(float(o.canvas()->textWidth(a[0].toString())));
                })
        .method({"TextHeight",
                 b + 33,
                 VarType::Single,
                 "Height of text in the scale",
                 {{"Text", VarType::String}}},
                [](T& o, std::span<Variant> a) {
                    return Variant(float(o.canvas()->textHeight(a[0].toString())));
                })
        .method({"Cls", b + 34, VarType::Empty, "Clears the drawing"},
                [](T& o, std::span<Variant>) {
                    // Clears through the canvas and leaves canvasChanged alone, unlike a change of
                    // BackColor.
                    o.canvas()->cls();
                    return Variant();
                })
        .method({"PSet",
                 b + 35,
                 VarType::Empty,
                 "Sets one point",
                 {{"X", VarType::Double}, {"Y", VarType::Double}, {"Color", VarType::Long, true}}},
                [](T& o, std::span<Variant> a) {
                    // The flag goes along with the colour because 0 is a real colour, black, and
                    // could not stand for "none given". The 0 passed for a missing colour is only
                    // a filler.
                    bool has = !a[2].isMissing();
                    o.canvas()->pset(a[0].toDouble(), a[1].toDouble(), has,
                                     has ? win::COLORREF(a[2].toLong()) : 0);
                    return Variant();
                })
        .method({"Scale",
                 b + 36,
                 VarType::Empty,
                 "Sets a user scale by its corners",
                 {{"X1", VarType::Double, true},
                  {"Y1", VarType::Double, true},
                  {"X2", VarType::Double, true},
                  {"Y2", VarType::Double, true}}},
                [](T& o, std::span<Variant> a) {
                    // X1 alone chooses the branch: Scale with no arguments drops the user scale,
                    // while Scale 0, 0, 100, 50 passes the two corners (0, 0) and (100, 50) to the
                    // canvas.
                    if (a[0].isMissing()) {
                        o.canvas()->resetScale();
                    } else {
                        o.canvas()->scale(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(),
                                          a[3].toDouble());
                    }
                    return Variant();
                });
    // Hands back the caller's own table, so the class can chain its own members on with ids from
    // kFirstOwnMemberId.
    return std::move(t);
}

} // namespace forms
