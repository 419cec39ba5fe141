#pragma once
// The system dialogs the platform's calls show (GetOpenFileNameA, GetSaveFileNameA,
// ChooseColorA), installed as the platform's dialog providers. A program built on the form host
// calls this once when it starts; until then those calls fail (see DialogProviders.h).

namespace forms::commondialog {

void installSystemDialogs();

} // namespace forms::commondialog
