// The common dialog control library: one control class.
#include "container/ModuleExports.h"
#include "forms/commondialog/CommonDialog.h"

FORMWORK_MODULE_CLASSES {
    return {forms::commondialog::CommonDialog::classInfo()};
}
