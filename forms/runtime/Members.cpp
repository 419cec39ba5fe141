/*
 * Describes the input events and the Line and Print parameters for dispatch tables, and turns a
 * late-bound Line call into a LineSpec. The order in lineParams is the order lineSpecOf reads by
 * index, so the two must change together.
 */
#include "forms/runtime/Members.h"

#include "platform/kernel/RuntimeError.h"

namespace forms {

using container::EventInfo;
using container::ParamInfo;
using container::Variant;
using container::VarType;

std::vector<EventInfo> inputEvents() {
    std::vector<ParamInfo> mouse = {{"Button", VarType::Integer},
                                    {"Shift", VarType::Integer},
                                    {"X", VarType::Single},
                                    {"Y", VarType::Single}};
    // The last flag marks KeyCode as by reference, which is how a handler can change or cancel the
    // key.
    std::vector<ParamInfo> key = {{"KeyCode", VarType::Integer, false, true},
                                  {"Shift", VarType::Integer}};
    return {
        {"Click", DISPID_CLICK},
        {"DblClick", DISPID_DBLCLICK},
        {"MouseDown", DISPID_MOUSEDOWN, mouse},
        {"MouseMove", DISPID_MOUSEMOVE, mouse},
        {"MouseUp", DISPID_MOUSEUP, mouse},
        {"KeyDown", DISPID_KEYDOWN, key},
        {"KeyUp", DISPID_KEYUP, key},
        {"KeyPress", DISPID_KEYPRESS, {{"KeyAscii", VarType::Integer, false, true}}},
    };
}

// X1 and Y1 are optional although required parameters follow them, so an omitted start still
// occupies its two slots.
std::vector<ParamInfo> lineParams() {
    return {{"X1", VarType::Double, true},     {"Y1", VarType::Double, true},
            {"X2", VarType::Double},           {"Y2", VarType::Double},
            {"Color", VarType::Long, true},    {"Flags", VarType::String, true},
            {"Step1", VarType::Boolean, true}, {"Step2", VarType::Boolean, true}};
}

std::vector<ParamInfo> printParams() {
    return {{"Text", VarType::Variant, true}, {"KeepLine", VarType::Boolean, true}};
}

LineSpec lineSpecOf(std::span<Variant> a) {
    // Omitted arguments must arrive as missing variants, not as a shorter span.
    if (a.size() < 8) {
        throw win::RuntimeError(win::err::WrongArgumentCount);
    }
    LineSpec spec;
    // The start is both coordinates or neither: with both missing the line runs from the current
    // point, and with X1 alone the call fails.
    spec.hasStart = !a[0].isMissing() || !a[1].isMissing();
    if (spec.hasStart && (a[0].isMissing() || a[1].isMissing())) {
        throw win::RuntimeError(win::err::ArgumentNotOptional);
    }
    if (spec.hasStart) {
        spec.x1 = a[0].toDouble();
        spec.y1 = a[1].toDouble();
    }
    spec.x2 = a[2].toDouble();
    spec.y2 = a[3].toDouble();
    // hasColor tells an omitted colour from black, which is 0.
    spec.hasColor = !a[4].isMissing();
    if (spec.hasColor) {
        spec.color = static_cast<win::COLORREF>(a[4].toLong());
    }
    if (!a[5].isMissing()) {
        parseBoxFlag(a[5].toString(), spec);
    }
    // A missing Step argument counts as False and is not converted.
    spec.stepStart = !a[6].isMissing() && a[6].toBool();
    spec.stepEnd = !a[7].isMissing() && a[7].toBool();
    return spec;
}

} // namespace forms
