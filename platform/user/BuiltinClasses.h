#pragma once
// The window classes the platform registers for itself.

namespace user {

void registerBuiltinClasses();

} // namespace user
