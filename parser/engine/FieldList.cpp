/*
 * Resizes the field storage and turns a passed limit or a failed allocation into false.
 */
#include "parser/engine/FieldList.h"

#include <new>
#include <stdexcept>

namespace parser {

bool FieldList::sizeTo(size_t entries) {
    if (entries > limit_) {
        return false;
    }
    try {
        entries_.resize(entries);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool FieldList::reset() {
    // Zeroed first, so a failed sizing still leaves no fields counted.
    count_ = 0;
    return sizeTo(STEP);
}

} // namespace parser
