/*
 * Implements the gauge control that the container's tests drive by member name. The table maps
 * names to lambdas over a Gauge, with examples of plain, object and indexed properties, optional
 * and by-reference arguments, a raised error and an event. Writing Level goes through setLevel,
 * which lets an event handler change or refuse the value, while loading saved properties sets the
 * fields directly.
 */
#include "container/tests/TestObjects.h"

#include "container/ClassRegistry.h"
#include "platform/kernel/RuntimeError.h"

namespace container::testing {

// The table is built on the first call and shared by all gauges, so the lambdas take the object as
// an argument and capture nothing.
const DispatchTableBase& Gauge::table() {
    static const auto t =
        DispatchTable<Gauge>("Gauge", "_DGauge", "A test gauge")
            .property(
                {"Level", DISPID_VALUE, VarType::Integer, "The level"},
                [](Gauge& g) { return Variant(g.level); },
                [](Gauge& g, const Variant& v) { g.setLevel(v.toInteger()); })
            .property(
                {"Caption", 1, VarType::String, "The caption"},
                [](Gauge& g) { return Variant(g.caption); },
                [](Gauge& g, const Variant& v) {
                    // Stored before the announcement, so a listener that reads Caption back sees
                    // the new text.
                    g.caption = v.toString();
                    g.propertyChanged("Caption");
                })
            .property({"ReadOnly", 2, VarType::Long, "Cannot be written"},
                      [](Gauge&) { return Variant(int32_t{42}); })
            .objectProperty(
                {"Monitor", 3, VarType::Object, "An object"},
                [](Gauge& g) { return Variant(g.monitor); },
                [](Gauge& g, const Variant& v) { g.monitor = v.toObject(); })
            .indexedProperty({"Item", 4, VarType::String, "Indexed", {{"index", VarType::Long}}},
                             [](Gauge&, std::span<Variant> i) {
                                 // The index arrives as the first element of the span: Item(3)
                                 // gives "item3".
                                 return Variant("item" + std::to_string(i[0].toLong()));
                             })
            .method(
                {"Add",
                 5,
                 VarType::Long,
                 "Adds",
                 {{"a", VarType::Long}, {"b", VarType::Long, true, false, Variant(int32_t{10})}}},
                [](Gauge&, std::span<Variant> a) { return Variant(a[0].toLong() + a[1].toLong()); })
            .method({"Twice",
                     6,
                     VarType::Empty,
                     "Doubles its argument in place",
                     {{"value", VarType::Long, false, true}}},
                    [](Gauge&, std::span<Variant> a) {
                        // The result leaves through the argument itself: 21 becomes 42 in a[0],
                        // and the returned value stays empty.
                        a[0] = Variant(a[0].toLong() * 2);
                        return Variant();
                    })
            .method({"Fail", 7, VarType::Empty, "Raises 7100"},
                    [](Gauge&, std::span<Variant>) -> Variant {
                        throw win::RuntimeError(7100, "It failed");
                    })
            .event({"Changing",
                    1,
                    {{"newLevel", VarType::Integer, false, true},
                     {"cancel", VarType::Boolean, false, true}}});
    return t;
}

ClassInfo Gauge::classInfo() {
    ClassInfo info;
    info.progId = "FwTest.Gauge.1";
    info.clsid = "{5A1E0001-0000-4000-8000-00000000F001}";
    info.typeName = "Gauge Control";
    info.typeLibName = "FwTest";
    info.typeLibId = "{5A1E0001-0000-4000-8000-00000000F000}";
    info.typeLibHelp = "Formwork test library";
    // Makes a new Gauge on each call, so created objects share no state apart from the static
    // table.
    info.create = [] { return std::make_shared<Gauge>(); };
    return info;
}

void Gauge::readProperties(const PropertyBag& bag) {
    lifecycle.push_back("ReadProperties");
    // Assigned directly and not through setLevel, so loading raises no Changing event and no
    // handler can refuse the saved level. The fallback 5 must match the one in writeProperties and
    // the field's initial value.
    level = bag.read("Level", int16_t{5}).toInteger();
    caption = bag.read("Caption", "Gauge").toString();
}

void Gauge::writeProperties(PropertyBag& bag) const {
    bag.write("Level", level, int16_t{5});
    bag.write("Caption", caption, "Gauge");
}

// The handler works on args, not on value. With setLevel(7), a handler that sets newLevel to 9
// leaves level at 9; one that sets cancel leaves the old level and nothing is announced.
void Gauge::setLevel(int16_t value) {
    Variant args[2] = {Variant(value), Variant(false)};
    raiseEvent("Changing", args);
    if (args[1].toBool()) {
        return;
    }
    // Read back from args[0] to pick up the handler's change. The conversion can raise an error if
    // the handler left something that does not fit 16 bits, and level then keeps its old value.
    level = args[0].toInteger();
    propertyChanged("Level");
}

} // namespace container::testing
