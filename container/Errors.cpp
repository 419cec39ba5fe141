/*
 * Throws a declared error as a win::RuntimeError, copying its text and source into strings the
 * exception can keep.
 */
#include "container/Errors.h"

#include "platform/kernel/RuntimeError.h"

#include <string>

namespace container {

void raise(const ErrorDecl& error, std::string_view source) {
    throw win::RuntimeError(error.number, std::string(error.text), std::string(source));
}

} // namespace container
