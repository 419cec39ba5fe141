// The TOKLA32 control library: one control class and its property page.
#include "container/ModuleExports.h"
#include "parser/control/Tokla32Ctrl.h"

FORMWORK_MODULE_CLASSES {
    return {parser::CTokla32Ctrl::classInfo(), parser::CTokla32Ctrl::pageClassInfo()};
}
