/*
 * Picks the list item for a typed character by keeping a prefix between calls, which a pause
 * clears, and searching once round the list from the current item.
 */
#include "forms/controls/TypeAhead.h"

#include "platform/user/User.h"

#include <cctype>

namespace forms::controls {

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// unit is the length of one character in bytes, so a multi-byte character typed twice also counts
// as a repeat.
bool allSame(const std::string& s, size_t unit) {
    for (size_t i = unit; i < s.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) !=
            std::tolower(static_cast<unsigned char>(s[i % unit]))) {
            return false;
        }
    }
    return true;
}

} // namespace

int32_t TypeAhead::find(const ItemList& items, int32_t current, std::string_view ch) {
    uint32_t now = win::GetTickCount();
    // Unsigned subtraction gives the right gap even after the tick count wraps to 0.
    if (typed_.empty() || now - last_ > kPauseMs) {
        typed_.clear();
    }
    last_ = now;
    typed_ += ch;
    int32_t n = items.count();
    if (n == 0) {
        return -1;
    }
    // One letter, or the same letter again and again, steps past the current item; a longer
    // prefix may stay on it.
    bool stepping = allSame(typed_, ch.size());
    std::string want = stepping ? std::string(ch) : typed_;
    int32_t from = stepping ? current + 1 : std::max<int32_t>(current, 0);
    for (int32_t k = 0; k < n; ++k) {
        // With five items and current 4, a step starts at 5, which wraps to item 0; the current
        // item is tried last.
        int32_t i = ((from + k) % n + n) % n;
        if (startsWith(items.at(i).text, want)) {
            return i;
        }
    }
    return -1;
}

} // namespace forms::controls
