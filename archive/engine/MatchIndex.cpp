/*
 * Empties every chain, so lookups yield kNone until positions are inserted.
 */
#include "archive/engine/MatchIndex.h"

namespace archive {

void MatchIndex::reset() {
    heads_.fill(kEmpty);
    tails_.fill(kEmpty);
    next_.fill(kEmpty);
    slotBucket_.fill(0);
}

} // namespace archive
