/*
 * Each pass of the loop strips leading blanks from w, the text still to be split, and settles two
 * lengths: end, how much becomes the field, and drop, how much leaves w. Passes stop once only
 * blanks remain, so a trailing delimiter adds no field.
 */
#pragma once
// The splitting rules written out step by step, with the three searches done afresh on every
// take: slow, and obviously the rules. Tests and the fuzzer compare the engine against it.

#include <string>
#include <string_view>
#include <vector>

namespace parser::test {

inline std::vector<std::string> referenceSplit(std::string w, const std::string& delim,
                                               bool pairQuotes) {
    constexpr auto npos = std::string::npos;
    auto find = [&](const std::string& what, size_t from = 0) {
        return what.empty() ? npos : w.find(what, from);
    };
    std::vector<std::string> fields;
    for (;;) {
        size_t blanks = w.find_first_not_of(" \t\n\v\f\r");
        w.erase(0, blanks == npos ? w.size() : blanks);
        const size_t dq = w.find('"'), sq = w.find('\''), dl = find(delim);
        size_t smallest = npos;
        for (size_t p : {dq, sq, dl}) {
            smallest = p < smallest ? p : smallest;
        }
        size_t end = 0, drop = 0;
        auto plain = [&] {
            end = dl == npos ? w.size() : dl;
            drop = dl == npos ? w.size() : dl + delim.size();
        };
        if (smallest == npos) {
            if (w.empty()) {
                return fields;
            }
            end = drop = w.size();
        } else if (smallest > 0) {
            // A quote further in is plain text: ab"c,d gives ab"c.
            plain();
        } else if (dq == 0 || sq == 0) {
            const char quote = dq == 0 ? '"' : '\'';
            const size_t close = pairQuotes ? w.find(quote, 1) : npos;
            if (close == npos) {
                // With a quote as delimiter, "ab lands here with dl 0: an empty field, then ab.
                plain();
            } else {
                end = close + 1;
                // For "a",b close is 2, end 3 and drop 4. Without a delimiter right behind the
                // quote, drop stays at end and the rest starts the next take.
                drop = end == w.size() || w.compare(end, delim.size(), delim) != 0 || delim.empty()
                           ? end
                           : end + delim.size();
            }
        } else {
            // Only a delimiter at the front gets here, since the quote test comes first.
            end = 0;
            drop = delim.size();
        }
        fields.push_back(w.substr(0, end));
        w.erase(0, drop);
    }
}

} // namespace parser::test
