#pragma once
// The window classes of the form host: forms, intrinsic controls' child windows and component
// sites. Registered on first use (and again after a test session dropped them).

namespace forms {

void ensureWindowClasses();
// The Shift argument of mouse and key events: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState();

} // namespace forms
