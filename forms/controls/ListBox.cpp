/*
 * Publishes the list box's own members on top of the shared style and list ones. Selection here is
 * single: Text and Selected both derive from the current index, and the items' own selected flags
 * are not consulted.
 */
#include "forms/controls/ListBox.h"

#include "forms/controls/ListMembers.h"
#include "forms/runtime/Form.h"

namespace forms::controls {

using container::Variant;
using container::VarType;

ListBox::ListBox() {
    setClassName("VB.ListBox");
}

std::string ListBox::text() const {
    // The test comes first because at() raises an error for -1.
    return listIndex() < 0 ? std::string() : items().at(listIndex()).text;
}

const container::DispatchTableBase& ListBox::table() {
    using T = ListBox;
    static const auto t =
        addListMembers(addStyleMembers(container::DispatchTable<T>("ListBox", "_ListBox")))
            .property({"Text", kOwnId, VarType::String, "The current item's text"},
                      [](T& c) { return Variant(c.text()); })
            .indexedProperty(
                {"Selected",
                 kOwnId + 1,
                 VarType::Boolean,
                 "Whether item Index is selected",
                 {{"Index", VarType::Long}}},
                [](T& c, std::span<Variant> i) {
                    int32_t n = i[0].toLong();
                    // Called only for its bounds check, so a bad index raises 381 instead of
                    // reading as False.
                    c.items().at(n);
                    return Variant(n == c.listIndex());
                },
                [](T& c, std::span<Variant> i, const Variant& v) {
                    int32_t n = i[0].toLong();
                    c.items().at(n);
                    // True makes the item current, replacing the one before. False clears the
                    // selection only if this item holds it; for another item it changes nothing.
                    if (v.toBool()) {
                        c.setListIndex(n);
                    } else if (n == c.listIndex()) {
                        c.setListIndex(-1);
                    }
                })
            .property(
                {"TopIndex", kOwnId + 2, VarType::Long, "The first item shown", {}, true},
                [](T& c) { return Variant(c.topIndex()); },
                [](T& c, const Variant& v) { c.setTopIndex(v.toLong()); });
    return t;
}

} // namespace forms::controls
