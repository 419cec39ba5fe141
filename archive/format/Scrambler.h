#pragma once
// The header scrambler. Each output code is a position term, a key code, a chaining code and the
// input code combined by XOR; the chaining code is the previous plain character, so scrambling
// and unscrambling are the same steps run on the two sides of the text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace archive {

// Fixed for every archive this library reads or writes.
struct ScrambleConstants {
    static constexpr uint8_t kInitialChain = 0xA5; // C0
    static constexpr int kDivisor = 3;             // Q
    static constexpr int kModulus = 251;           // M
};

using YieldFunction = std::function<void()>;

// The text scrambled with the key; `yield` runs once per character.
std::string scrambleText(std::string_view plain, std::string_view key,
                         const YieldFunction& yield = {});
std::string unscrambleText(std::string_view scrambled, std::string_view key,
                           const YieldFunction& yield = {});

// The routine's by-reference form: scrambles `plain` into `scrambled`, or, when `plain` is
// empty, unscrambles `scrambled` into `plain`.
void ScrambleText(std::string& plain, std::string& scrambled, std::string_view key,
                  const YieldFunction& yield = {});

// The position term: i / Q rounded to the nearest whole number (halves to even), modulo M.
int positionTerm(int64_t position);

} // namespace archive
