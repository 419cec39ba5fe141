/*
 * Computes progress as a whole percentage, rounded down: 2 of 3 gives 66.
 */
#include "archive/engine/StreamFormat.h"

#include <cmath>

namespace archive::stream {

double percentOf(int64_t done, int64_t total) {
    return std::floor(static_cast<double>(done) / static_cast<double>(total) * 100.0);
}

} // namespace archive::stream
