#pragma once
// The compressed stream: literal runs (control byte L < 128, then L+1 bytes) and two-byte
// matches (B1 >= 128: length 4 + ((B1 >> 4) & 7), distance (B1 & 15) * 256 + B2).

#include <cstdint>

namespace archive::stream {

inline constexpr int kMaxLiteralRun = 128;
inline constexpr int kMinMatch = 4;
inline constexpr int kMaxMatch = 11;
// A refill tops the input buffer up while it holds this many bytes or fewer.
inline constexpr int kRefillThreshold = 128;
inline constexpr int kMinLevel = 256;
inline constexpr int kMaxLevel = 3065;

inline constexpr uint8_t literalControl(int count) {
    return static_cast<uint8_t>(count - 1);
}
inline constexpr uint8_t matchFirst(int length, int distance) {
    return static_cast<uint8_t>(128 + (length - kMinMatch) * 16 + distance / 256);
}
inline constexpr uint8_t matchSecond(int distance) {
    return static_cast<uint8_t>(distance % 256);
}

// floor(done / total * 100) in double precision, as the progress object is given it.
double percentOf(int64_t done, int64_t total);

} // namespace archive::stream
