// The 3-D panel's control library: one control class.
#include "container/ModuleExports.h"
#include "outside/panel/ThreedPanel.h"

FORMWORK_MODULE_CLASSES {
    return {outside::ThreedPanel::classInfo()};
}
