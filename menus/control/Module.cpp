// The owner-draw menu control's library: one control class.
#include "container/ModuleExports.h"
#include "menus/control/Plumet.h"

FORMWORK_MODULE_CLASSES {
    return {menus::Plumet::classInfo()};
}
