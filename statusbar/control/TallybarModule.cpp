// The TALLYBAR control library: the status bar, its three pages and, beside the registration
// entry points, the hook procedure MessageProc (MessageHook.h).
#include "container/ModuleExports.h"
#include "statusbar/control/MessageHook.h"
#include "statusbar/control/TallybarCtrl.h"

FORMWORK_MODULE_CLASSES {
    std::vector<container::ClassInfo> classes = {statusbar::CTallybarCtrl::classInfo()};
    for (container::ClassInfo& page : statusbar::CTallybarCtrl::pageClassInfos()) {
        classes.push_back(std::move(page));
    }
    return classes;
}
