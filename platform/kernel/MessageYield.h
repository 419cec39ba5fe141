#pragma once
// The host's message-loop yield. Long operations call DoEvents at fixed points so that pending
// window messages and host event handlers can run in the middle of them. The windowing layer
// (or a test) installs the pump that does the work; without one, DoEvents does nothing.

#include <functional>

namespace win {

using MessagePump = std::function<void()>;

void DoEvents();
// Installs a pump and returns the previous one.
MessagePump setMessagePump(MessagePump pump);

// Installs a pump for the lifetime of the guard (tests).
class ScopedMessagePump {
public:
    explicit ScopedMessagePump(MessagePump pump) : previous_(setMessagePump(std::move(pump))) {}
    ~ScopedMessagePump() { setMessagePump(std::move(previous_)); }
    ScopedMessagePump(const ScopedMessagePump&) = delete;
    ScopedMessagePump& operator=(const ScopedMessagePump&) = delete;

private:
    MessagePump previous_;
};

} // namespace win
