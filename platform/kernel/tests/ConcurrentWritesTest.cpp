// Programs of the suite run side by side and change the same registry key and profile file.
// Two processes each write 1,000 values of their own at the same time; every value of both
// must be there afterwards.

#include "platform/kernel/Profile.h"
#include "platform/kernel/Registry.h"
#include "platform/kernel/tests/KernelTest.h"

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace kerneltest;

constexpr int kValuesPerProcess = 1000;
constexpr const char* kKey = "Software\\Formwork\\Race";

std::string valueName(int writer, int i) {
    return "w" + std::to_string(writer) + "-" + std::to_string(i);
}

// Writes this writer's values: one registry value and one profile entry per step, each step a
// whole change of its file. Returns how many calls reported a failure.
int writeAll(int writer) {
    int failures = 0;
    for (int i = 0; i < kValuesPerProcess; ++i) {
        const std::string name = valueName(writer, i);
        failures += win::setRegistryText(win::HKEY_CURRENT_USER, kKey, name, name) ? 0 : 1;
        failures +=
            win::WritePrivateProfileStringA("Race", name.c_str(), name.c_str(), "race.ini") ? 0 : 1;
    }
    return failures;
}

class ConcurrentWrites : public KernelTest {};

TEST_F(ConcurrentWrites, TwoProcessesLoseNoValueOfEachOther) {
    // Both files exist before the writers start, as when a program joins another.
    ASSERT_TRUE(win::setRegistryText(win::HKEY_CURRENT_USER, kKey, "before", "x"));
    ASSERT_TRUE(win::WritePrivateProfileStringA("Race", "before", "x", "race.ini"));
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::_exit(writeAll(writer) == 0 ? 0 : 1);
        }
        writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write reported failure";
    }

    win::setSuiteRoot(root()); // forget what this process read: only the files count
    int missingInRegistry = 0;
    int missingInProfile = 0;
    for (int writer = 0; writer < 2; ++writer) {
        for (int i = 0; i < kValuesPerProcess; ++i) {
            const std::string name = valueName(writer, i);
            missingInRegistry +=
                win::registryText(win::HKEY_CURRENT_USER, kKey, name) == name ? 0 : 1;
            char buffer[32] = {};
            win::GetPrivateProfileStringA("Race", name.c_str(), "", buffer, sizeof buffer,
                                          "race.ini");
            missingInProfile += name == buffer ? 0 : 1;
        }
    }
    EXPECT_EQ(missingInRegistry, 0);
    EXPECT_EQ(missingInProfile, 0);
    EXPECT_EQ(win::registryText(win::HKEY_CURRENT_USER, kKey, "before"), "x");
}

} // namespace
