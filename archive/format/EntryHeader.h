#pragma once
// The entry header: eight fields, each followed by a comma, nothing escaped or quoted.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

inline constexpr std::string_view kSignature = "KVT v1.0";

struct HeaderFields {
    std::string scrambledSignature;
    std::string scrambledPassword; // empty without a password
    int level = 0;
    std::string name;
    int64_t uncompressedSize = 0;
    int64_t compressedSize = 0;
    std::string date;
};

std::string buildHeader(const HeaderFields& fields);

// floor(compressed / uncompressed * 100) followed by "%"; "0%" for an empty source.
std::string ratioText(int64_t compressedSize, int64_t uncompressedSize);

// The fields of a header from left to right; a field counts only when a comma follows it, so
// text after the last comma is dropped. A comma inside a name or a scrambled password splits
// that field in two, as it always has.
std::vector<std::string_view> splitHeaderFields(std::string_view header);

} // namespace archive
