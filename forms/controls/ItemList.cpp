/*
 * Keeps the items in one vector, with the current and newest positions held beside it as plain
 * indices. Every insertion, removal or sort therefore has to bring the current index along. Checks
 * come before any change, so a rejected index leaves the list as it was.
 */
#include "forms/controls/ItemList.h"

#include "platform/kernel/CaseFold.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <string_view>

namespace forms::controls {

namespace {

constexpr int32_t kBadListIndex = 381; // invalid property array index

using win::kernel::compareAsciiNoCase;

} // namespace

void ItemList::setSorted(bool v) {
    sorted_ = v;
    if (v) {
        // The current item stays current wherever the sort moves it.
        for (size_t i = 0; i < items_.size(); ++i) {
            // The selected flag is borrowed as a marker for the sort and cleared afterwards. With
            // b, a, c and b current, the index goes from 0 to 1.
            items_[i].selected = int32_t(i) == listIndex_;
        }
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return compareAsciiNoCase(a.text, b.text) < 0;
        });
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].selected) {
                listIndex_ = int32_t(i);
            }
            items_[i].selected = false;
        }
    }
}

int32_t ItemList::add(std::string text, int32_t index) {
    if (index < -1 || index > count()) {
        throw win::RuntimeError(win::err::InvalidArgument);
    }
    if (index == -1) {
        index = count();
        // After its last equal: at the end unless the last item sorts after it, which a list
        // filled in order (a folder listing) never meets.
        if (sorted_ && !items_.empty() && compareAsciiNoCase(text, items_.back().text) < 0) {
            // The last item is left out of the search because the text is known to sort before it.
            // Adding b to a, b, c gives 2, after the equal b.
            auto at = std::upper_bound(items_.begin(), items_.end() - 1, text,
                                       [](const std::string& t, const Item& item) {
                                           return compareAsciiNoCase(t, item.text) < 0;
                                       });
            index = int32_t(at - items_.begin());
        }
    }
    items_.insert(items_.begin() + index, Item{std::move(text)});
    // An insertion at or before the current item pushes it down by one; -1 stays, as index is at
    // least 0 here.
    if (listIndex_ >= index) {
        ++listIndex_;
    }
    newIndex_ = index;
    return index;
}

void ItemList::remove(int32_t index) {
    if (index < 0 || index >= count()) {
        throw win::RuntimeError(win::err::InvalidArgument);
    }
    items_.erase(items_.begin() + index);
    // Removing the current item leaves none current; no neighbour takes its place.
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    newIndex_ = -1;
}

void ItemList::clear() {
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
}

const ItemList::Item& ItemList::at(int32_t index) const {
    if (index < 0 || index >= count()) {
        throw win::RuntimeError(kBadListIndex, "Invalid property array index");
    }
    return items_[size_t(index)];
}

ItemList::Item& ItemList::at(int32_t index) {
    // Reuses the const overload's check. Casting const away is allowed as this object isn't const.
    return const_cast<Item&>(static_cast<const ItemList&>(*this).at(index));
}

bool ItemList::setListIndex(int32_t index) {
    if (index < -1 || index >= count()) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    bool changed = index != listIndex_;
    listIndex_ = index;
    return changed;
}

int32_t ItemList::find(const std::string& text, bool prefix) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        const std::string_view t = items_[i].text;
        // An item shorter than the prefix is compared whole, so it doesn't match.
        if (compareAsciiNoCase(prefix ? t.substr(0, text.size()) : t, text) == 0) {
            return int32_t(i);
        }
    }
    return -1;
}

std::string ItemList::joined() const {
    std::string out;
    for (size_t i = 0; i < items_.size(); ++i) {
        out += (i ? "\n" : "") + items_[i].text;
    }
    return out;
}

void ItemList::setJoined(const std::string& text) {
    clear();
    if (text.empty()) {
        return;
    }
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // Goes through add, so a sorted list puts each line in its place. A trailing line feed
        // yields a last, empty item: "a\n" makes two.
        add(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
}

} // namespace forms::controls
