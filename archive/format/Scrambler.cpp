/*
 * Scrambles and unscrambles text one character at a time by XOR. Both public directions go through
 * run, which differs between them only in where the next chaining code comes from. The output has
 * the length of the input, and an empty input gives an empty output.
 */
#include "archive/format/Scrambler.h"

namespace archive {

namespace {

enum class Direction { Scramble, Unscramble };

std::string run(std::string_view in, std::string_view key, Direction direction,
                const YieldFunction& yield) {
    std::string out(in.size(), '\0');
    uint8_t chain = ScrambleConstants::kInitialChain;
    size_t j = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        const uint8_t c = static_cast<uint8_t>(in[i]);
        const uint8_t k = key.empty() ? 0 : static_cast<uint8_t>(key[j]);
        const uint8_t o =
            static_cast<uint8_t>(positionTerm(static_cast<int64_t>(i) + 1) ^ k ^ chain ^ c);
        out[i] = static_cast<char>(o);
        // The chain must carry the plain character: that is the input when scrambling and the
        // output when unscrambling. Swapping them would garble everything after the first
        // character.
        chain = direction == Direction::Scramble ? c : o;
        if (!key.empty()) {
            j = (j + 1) % key.size();
        }
        if (yield) {
            yield();
        }
    }
    return out;
}

} // namespace

int positionTerm(int64_t position) {
    constexpr int64_t q = ScrambleConstants::kDivisor;
    int64_t rounded = position / q;
    // Rounds in whole numbers by comparing twice the remainder with the divisor: position 5 gives
    // 1 remainder 2, and 4 > 3 rounds up to 2.
    const int64_t twice = 2 * (position % q);
    if (twice > q || (twice == q && rounded % 2 != 0)) {
        ++rounded;
    }
    return static_cast<int>(rounded % ScrambleConstants::kModulus);
}

std::string scrambleText(std::string_view plain, std::string_view key, const YieldFunction& yield) {
    return run(plain, key, Direction::Scramble, yield);
}

std::string unscrambleText(std::string_view scrambled, std::string_view key,
                           const YieldFunction& yield) {
    return run(scrambled, key, Direction::Unscramble, yield);
}

void ScrambleText(std::string& plain, std::string& scrambled, std::string_view key,
                  const YieldFunction& yield) {
    if (!plain.empty()) {
        scrambled = scrambleText(plain, key, yield);
    } else {
        plain = unscrambleText(scrambled, key, yield);
    }
}

} // namespace archive
