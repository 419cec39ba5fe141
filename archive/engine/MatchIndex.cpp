#include "archive/engine/MatchIndex.h"

namespace archive {

void MatchIndex::reset() {
    buckets_.fill(Bucket{kNone, kNone});
    next_.fill(kNone);
}

} // namespace archive
