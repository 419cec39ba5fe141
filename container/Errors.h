#pragma once
// A component's own run-time errors: each number declared once with its text, raised by one
// call.
//
//   inline constexpr container::ErrorDecl kNoDestination{7300, "Destination not specified"};
//   ...
//   container::raise(kNoDestination);

#include <cstdint>
#include <string_view>

namespace container {

struct ErrorDecl {
    int32_t number;
    std::string_view text;
};

// Throws win::RuntimeError with the declared number and text (and the source, when given).
[[noreturn]] void raise(const ErrorDecl& error, std::string_view source = {});

} // namespace container
