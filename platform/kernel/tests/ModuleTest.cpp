// The main module's file name, as components ask for it to tell which host runs them.

#include "platform/kernel/Module.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleTest, TheMainModuleNamesTheProgramUntilTheHostRenamesIt) {
    EXPECT_EQ(win::mainModulePath(), "C:\\FORMWORK\\KERNEL_TESTS.EXE");
    win::setMainModulePath("C:\\TOOLS\\VB5.EXE");
    char buffer[261];
    const win::HMODULE main = win::GetModuleHandleA(nullptr);
    ASSERT_TRUE(main);
    EXPECT_EQ(win::GetModuleFileNameA(main, buffer, sizeof buffer), 16u);
    EXPECT_STREQ(buffer, "C:\\TOOLS\\VB5.EXE");

    // Too small a buffer: cut, terminated, and the size comes back.
    char small[6];
    EXPECT_EQ(win::GetModuleFileNameA(main, small, sizeof small), 6u);
    EXPECT_STREQ(small, "C:\\TO");
    EXPECT_EQ(win::GetModuleFileNameA(main, small, 0), 0u);
    EXPECT_FALSE(win::GetModuleHandleA("OTHER.DLL"));
    EXPECT_EQ(win::GetModuleFileNameA(win::HMODULE(7), buffer, sizeof buffer), 0u);
}

} // namespace
