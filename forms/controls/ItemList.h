#pragma once
// The items of list and combo boxes: text with a Long of program data each, kept in insertion
// order or sorted (case-insensitively, a new item after its equals), and the current index
// (-1: none). Indices from outside are checked: a bad one raises 5 for AddItem/RemoveItem and
// 381 for List/ItemData, as the host does; ListIndex outside -1..ListCount-1 raises 380.

#include <cstdint>
#include <string>
#include <vector>

namespace forms::controls {

class ItemList {
public:
    struct Item {
        std::string text;
        int32_t data = 0;
        bool selected = false;
    };

    int32_t count() const { return int32_t(items_.size()); }
    bool sorted() const { return sorted_; }
    void setSorted(bool v);
    // Returns the index the item took (NewIndex); index -1 means at the end or in sort order.
    int32_t add(std::string text, int32_t index = -1);
    void remove(int32_t index);
    void clear();
    const Item& at(int32_t index) const;
    Item& at(int32_t index);
    int32_t newIndex() const { return newIndex_; }

    int32_t listIndex() const { return listIndex_; }
    // Returns whether the index changed.
    bool setListIndex(int32_t index);
    // The first item whose text equals (any case) or, with prefix, starts with the text; -1.
    int32_t find(const std::string& text, bool prefix = false) const;

    // All texts joined by line feeds (what a form file keeps), and back.
    std::string joined() const;
    void setJoined(const std::string& text);

private:
    std::vector<Item> items_;
    bool sorted_ = false;
    int32_t listIndex_ = -1;
    int32_t newIndex_ = -1;
};

} // namespace forms::controls
