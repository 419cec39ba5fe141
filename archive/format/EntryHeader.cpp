/*
 * Turns an entry's description into comma-terminated text and splits such text again. The two
 * agree because buildHeader closes every value, the date included, with a comma. The split returns
 * views into the caller's text, which must outlive them.
 */
#include "archive/format/EntryHeader.h"

#include <cmath>

namespace archive {

std::string buildHeader(const HeaderFields& f) {
    std::string header;
    for (const std::string& field :
         {f.scrambledSignature, f.scrambledPassword, std::to_string(f.level), f.name,
          std::to_string(f.uncompressedSize), std::to_string(f.compressedSize),
          ratioText(f.compressedSize, f.uncompressedSize), f.date}) {
        header += field;
        header += ',';
    }
    return header;
}

std::string ratioText(int64_t compressedSize, int64_t uncompressedSize) {
    if (uncompressedSize == 0) {
        return "0%";
    }
    // Floored, not rounded: 2 of 3 bytes is 66.67 and gives 66%. The zero case has returned
    // already, so the division is defined.
    const double ratio = std::floor(static_cast<double>(compressedSize) /
                                    static_cast<double>(uncompressedSize) * 100.0);
    return std::to_string(static_cast<int64_t>(ratio)) + "%";
}

std::vector<std::string_view> splitHeaderFields(std::string_view header) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t comma = header.find(','); comma != std::string_view::npos;
         comma = header.find(',', start)) {
        fields.push_back(header.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

} // namespace archive
