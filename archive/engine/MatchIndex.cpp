#include "archive/engine/MatchIndex.h"

namespace archive {

void MatchIndex::reset(int level) {
    // About two buckets per window position; fewer buckets keep the table in the first-level
    // cache, and a level raised later only makes chains share buckets.
    int bits = 9;
    while (bits < kMaxHashBits && (1 << bits) < 2 * level) {
        ++bits;
    }
    shift_ = 32 - bits;
    buckets_.fill(Bucket{kEmpty, kEmpty});
    next_.fill(kEmpty);
    slotBucket_.fill(0);
}

} // namespace archive
