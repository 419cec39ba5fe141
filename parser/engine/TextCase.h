#pragma once
// Case conversion of record text. Records are single-byte text; only the ASCII letters change,
// so multi-byte UTF-8 sequences pass through intact and the conversion never depends on the
// process's locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace parser {

enum class CaseMode : int32_t { None = 0, Upper = 1, Lower = 2 };

// The Case property's value as a mode: 1 upper, 2 lower, anything else no change.
CaseMode caseModeOf(int32_t value);

// Replaces `out` with `text` converted to the mode.
void assignWithCase(std::string& out, std::string_view text, CaseMode mode);

} // namespace parser
