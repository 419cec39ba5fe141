/*
 * Offers Gauge as the module's one class, described by classInfo.
 */
#include "container/ModuleExports.h"
#include "container/tests/TestObjects.h"

FORMWORK_MODULE_CLASSES {
    return {container::testing::Gauge::classInfo()};
}
