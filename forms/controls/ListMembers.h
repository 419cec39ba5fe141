/*
 * Adds one shared set of dispatch members to a control's table, each entry a small lambda that
 * turns Variant arguments into calls on the control. Edits that can change what the list shows go
 * through items() and are followed by itemsChanged(), so the control can bring its view into line.
 * The current index goes through setListIndex() instead, so the control can react to a new current
 * item.
 */
#pragma once
// The item members list and combo boxes share (ids kOwnId + 40 ...): AddItem, RemoveItem,
// Clear, List(i), ListCount, ListIndex, ItemData(i), NewIndex, Sorted and the saved item text.
// T provides items(), listIndex(), setListIndex(), itemsChanged().

#include "forms/controls/StyleMembers.h"
#include "forms/runtime/Form.h"

namespace forms::controls {

template <class T> container::DispatchTable<T>&& addListMembers(container::DispatchTable<T>&& t) {
    using container::ParamInfo;
    using container::Variant;
    using container::VarType;
    // The members take b to b + 9, so a control that uses them must keep its own ids off kOwnId +
    // 40 to kOwnId + 49.
    constexpr container::DispId b = kOwnId + 40;
    std::move(t)
        .property(
            {"ItemsText", b + 9, VarType::String, "The items, one a line, as the form keeps them"},
            [](T& c) { return Variant(c.items().joined()); },
            [](T& c, const Variant& v) {
                c.items().setJoined(v.toString());
                c.itemsChanged();
            })
        .method({"AddItem",
                 b,
                 VarType::Empty,
                 "Adds an item, at Index or in order",
                 {{"Item", VarType::String}, {"Index", VarType::Long, true}}},
                [](T& c, std::span<Variant> a) {
                    // Index is optional; when it is left out, -1 is passed to say that the caller
                    // named no place.
                    c.items().add(a[0].toString(), a[1].isMissing() ? -1 : a[1].toLong());
                    c.itemsChanged();
                    return Variant();
                })
        .method({"RemoveItem",
                 b + 1,
                 VarType::Empty,
                 "Removes the item at Index",
                 {{"Index", VarType::Long}}},
                [](T& c, std::span<Variant> a) {
                    c.items().remove(a[0].toLong());
                    // Must follow the removal: ListView clamps its top row to the new count. With
                    // row 9 of 10 items on top, removing one makes row 8 the top.
                    c.itemsChanged();
                    return Variant();
                })
        .method({"Clear", b + 2, VarType::Empty, "Removes every item"},
                [](T& c, std::span<Variant>) {
                    c.items().clear();
                    c.itemsChanged();
                    return Variant();
                })
        .indexedProperty(
            {"List", b + 3, VarType::String, "The text of item Index", {{"Index", VarType::Long}}},
            [](T& c, std::span<Variant> i) {
                int32_t n = i[0].toLong();
                // An index past the end reads as empty text, as the host does.
                if (n >= c.items().count() || n < -1) {
                    return Variant(std::string());
                }
                // With three items, 0 to 2 read an item and -1 reads the control's own text; 3 and
                // -2 were answered with empty text above.
                return Variant(n == -1 ? c.text() : c.items().at(n).text);
            },
            [](T& c, std::span<Variant> i, const Variant& v) {
                c.items().at(i[0].toLong()).text = v.toString();
                c.itemsChanged();
            })
        .property({"ListCount", b + 4, VarType::Long, "How many items there are"},
                  [](T& c) { return Variant(c.items().count()); })
        .property(
            {"ListIndex", b + 5, VarType::Long, "The current item; -1 none", {}, true},
            [](T& c) { return Variant(c.listIndex()); },
            [](T& c, const Variant& v) { c.setListIndex(v.toLong()); })
        .indexedProperty(
            {"ItemData",
             b + 6,
             VarType::Long,
             "A number kept with item Index",
             {{"Index", VarType::Long}}},
            [](T& c, std::span<Variant> i) { return Variant(c.items().at(i[0].toLong()).data); },
            [](T& c, std::span<Variant> i, const Variant& v) {
                // ListView does not draw this number, so no itemsChanged() follows.
                c.items().at(i[0].toLong()).data = v.toLong();
            })
        .property({"NewIndex", b + 7, VarType::Long, "Where the last AddItem put its item"},
                  [](T& c) { return Variant(c.items().newIndex()); })
        .property(
            {"Sorted", b + 8, VarType::Boolean, "Items kept in alphabetical order"},
            [](T& c) { return Variant(c.items().sorted()); },
            [](T& c, const Variant& v) {
                // Refused only once a running form has loaded. At design time, without a form, or
                // while the form is still loading, the property can be set.
                if (c.form() != nullptr && c.form()->userMode() && c.form()->loaded()) {
                    throw win::RuntimeError(win::err::SetNotSupportedAtRuntime);
                }
                c.items().setSorted(v.toBool());
                c.itemsChanged();
            });
    // A named rvalue reference is itself an lvalue, so the move is needed here. The result refers
    // to the caller's table and is not a copy.
    return std::move(t);
}

} // namespace forms::controls
