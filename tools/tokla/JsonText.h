#pragma once
// JSON string literals from record bytes. Valid UTF-8 passes through; a byte that does not start
// or continue a valid UTF-8 sequence is written as \u00XX, i.e. read as Latin-1, so every record
// gives valid JSON and no byte is lost.

#include <string>
#include <string_view>

namespace tokla {

// Appends `bytes` as a quoted JSON string.
void appendJsonString(std::string& out, std::string_view bytes);

// Length of the valid UTF-8 sequence at the start of `bytes` (1 to 4), or 0 when it is not one.
size_t utf8SequenceLength(std::string_view bytes);

} // namespace tokla
