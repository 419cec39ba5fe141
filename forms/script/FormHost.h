#pragma once
// What a program built on the form host does once before it loads a form: the suite's control
// modules and the intrinsic controls become creatable, and the system dialogs are installed
// for the platform's dialog calls.

namespace forms::script {

void startFormHost();

} // namespace forms::script
