/*
 * Makes three set-up calls in a fixed order; run() in FormProgram.cpp calls it before it opens the
 * form.
 */
#include "forms/script/FormHost.h"

#include "container/ClassRegistry.h"
#include "forms/commondialog/SystemDialogs.h"
#include "forms/controls/IntrinsicControls.h"

namespace forms::script {

void startFormHost() {
    container::registerBuiltModules();
    forms::controls::registerIntrinsicControls();
    forms::commondialog::installSystemDialogs();
}

} // namespace forms::script
