// The host's "let pending events run": installed when the window layer is loaded, so a long
// component operation that calls DoEvents lets window messages, timers and painting run.

#include "platform/kernel/MessageYield.h"
#include "platform/user/Messages.h"
#include "platform/user/Surfaces.h"

namespace user {

namespace {

void runPendingMessages() {
    pumpPendingMessages();
    presentDirtySurfaces();
}

const bool pumpInstalled = [] {
    win::setMessagePump(runPendingMessages);
    return true;
}();

} // namespace

bool messagePumpInstalled() {
    return pumpInstalled;
}

} // namespace user
