/*
 * Maps the Case setting's number to a mode and copies record text under that mode, shifting only
 * ASCII letters.
 */
#include "parser/engine/TextCase.h"

namespace parser {

CaseMode caseModeOf(int32_t value) {
    switch (value) {
    case 1:
        return CaseMode::Upper;
    case 2:
        return CaseMode::Lower;
    default:
        return CaseMode::None;
    }
}

void assignWithCase(std::string& out, std::string_view text, CaseMode mode) {
    out.assign(text);
    if (mode == CaseMode::None) {
        return;
    }
    const char first = mode == CaseMode::Upper ? 'a' : 'A';
    const char flip = 'a' - 'A';
    for (char& c : out) {
        // The cast wraps negative differences, so one comparison tests both ends: for Upper, 'b'
        // gives 1 and changes, 'B' gives 225 and stays.
        if (static_cast<unsigned char>(c - first) < 26) {
            c = static_cast<char>(mode == CaseMode::Upper ? c - flip : c + flip);
        }
    }
}

} // namespace parser
