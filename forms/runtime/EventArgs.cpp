/*
 * Gives event handlers bounds-checked access to arguments by reference into the raiser's own
 * storage.
 */
#include "forms/runtime/EventArgs.h"

#include "platform/kernel/RuntimeError.h"

namespace forms {

container::Variant& EventArgs::operator[](size_t i) const {
    if (i >= args.size()) {
        throw win::RuntimeError(win::err::SubscriptOutOfRange);
    }
    return args[i];
}

} // namespace forms
