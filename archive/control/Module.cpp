/*
 * Hands the module's class list, one class, to the container.
 */
#include "archive/control/TresselPro.h"
#include "container/ModuleExports.h"

FORMWORK_MODULE_CLASSES {
    return {archive::TresselPro::classInfo()};
}
