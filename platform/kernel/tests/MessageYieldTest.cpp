/*
 * Checks which callback win::DoEvents runs: the innermost living ScopedMessagePump, the outer one
 * again after the inner scope ends, and none when nothing is installed.
 */
#include "platform/kernel/MessageYield.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageYieldTest, RunsTheInstalledPumpAndRestoresThePrevious) {
    win::DoEvents(); // nothing installed: nothing happens
    int outer = 0;
    int inner = 0;
    {
        const win::ScopedMessagePump first([&] { ++outer; });
        win::DoEvents();
        {
            const win::ScopedMessagePump second([&] { ++inner; });
            win::DoEvents();
        }
        win::DoEvents();
    }
    win::DoEvents();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 1);
}

TEST(MessageYieldTest, APumpMayReplaceItselfWhileRunning) {
    int calls = 0;
    win::setMessagePump([&] {
        ++calls;
        win::setMessagePump({}); // destroys the installed copy; the running one lives on
        ++calls;
    });
    win::DoEvents();
    // The pump removed itself during the first call, so this one finds none and calls stays at 2.
    win::DoEvents();
    EXPECT_EQ(calls, 2);
}

} // namespace
