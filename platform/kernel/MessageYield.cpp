#include "platform/kernel/MessageYield.h"

#include <utility>

namespace win {

namespace {

MessagePump& installedPump() {
    static MessagePump pump;
    return pump;
}

} // namespace

void DoEvents() {
    // A copy runs, so a pump that installs another one from inside itself is not destroyed while
    // it is still running.
    if (const MessagePump pump = installedPump()) {
        pump();
    }
}

MessagePump setMessagePump(MessagePump pump) {
    return std::exchange(installedPump(), std::move(pump));
}

} // namespace win
