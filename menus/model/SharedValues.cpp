/*
 * Holds the one process-wide set of values, built on first use.
 */
#include "menus/model/MenuRecords.h"

namespace menus {

SharedValues& shared() {
    static SharedValues values;
    return values;
}

} // namespace menus
