#include "archive/engine/MatchIndex.h"

namespace archive {

void MatchIndex::reset() {
    buckets_.fill(Bucket{kEmpty, kEmpty});
    next_.fill(kEmpty);
    slotBucket_.fill(0);
}

} // namespace archive
