// Opening files, folders and addresses, and starting the suite's programs: what would run is an
// argument vector, never a command line.
#include "platform/shell/ShellExecute.h"

#include "kit/testkit/SuiteRoot.h"
#include "platform/kernel/Root.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace win {
namespace {

using shell::ShellRequest;

// Recording is switched on once the suite root stands and off again before it is torn down. The
// tests then read the action and argument vector of each accepted request from shellRequests().
class ShellExecuteTest : public testkit::SuiteRootTest {
protected:
    void SetUp() override {
        SuiteRootTest::SetUp();
        shell::recordShellRequests(true);
    }
    void TearDown() override {
        shell::recordShellRequests(false);
        SuiteRootTest::TearDown();
    }
    // Values above 32 mean success, as ShellExecute defines them; the SE_ERR codes lie at or below
    // 32.
    static uint32_t open(const char* verb, const std::string& file, const char* params = "") {
        return ShellExecuteA({}, verb, file.c_str(), params, "", 1).value;
    }
    // Returns the host path, since that is the form in which a file appears in the recorded
    // arguments.
    static std::string put(const std::string& platformPath, bool executable = false) {
        const auto host = testkit::writeHostFile(hostPath(platformPath), "#!/bin/sh\n");
        if (executable) {
            ::chmod(host.c_str(), 0755);
        }
        return host.string();
    }
};

// Spaces, a semicolon and $(y) in the name must reach the opener unchanged, inside a single
// argument.
TEST_F(ShellExecuteTest, ADocumentGoesToTheDesktopOpenerAsOneArgument) {
    const std::string host = put("C:\\DATA\\a; rm -rf x $(y).txt");
    EXPECT_GT(open("open", "C:\\DATA\\a; rm -rf x $(y).txt"), 32u);
    const auto r = shell::shellRequests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].action, ShellRequest::Action::OpenWithDesktop);
    EXPECT_EQ(r[0].argv, (std::vector<std::string>{"xdg-open", host}));
}

TEST_F(ShellExecuteTest, AProgramOfTheWindowsDirectoryStartsWithItsWordsAsArguments) {
    const std::string program = put(windowsDirectory() + "\\tool", true);
    EXPECT_GT(open("", windowsDirectory() + "\\tool", "-x  'two words'; ls"), 32u);
    const auto r = shell::shellRequests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].action, ShellRequest::Action::StartProgram);
    // The parameters are split at blanks only. The double space gives no empty word, and quotes
    // and the semicolon stay ordinary characters, so 'two words'; becomes two arguments.
    EXPECT_EQ(r[0].argv, (std::vector<std::string>{program, "-x", "'two", "words';", "ls"}));
}

// The file has its execute bit set just like the program in the Windows directory, so the location
// alone decides between starting and opening.
TEST_F(ShellExecuteTest, AnExecutableElsewhereIsOnlyOpenedNeverRun) {
    const std::string other = put("C:\\DATA\\tool", true);
    open("open", "C:\\DATA\\tool");
    const auto r = shell::shellRequests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].action, ShellRequest::Action::OpenWithDesktop);
    EXPECT_EQ(r[0].argv, (std::vector<std::string>{"xdg-open", other}));
}

TEST_F(ShellExecuteTest, FailuresAndVerbs) {
    put("C:\\DATA\\a.txt");
    std::filesystem::create_directories(hostPath("C:\\DATA\\dir"));
    EXPECT_EQ(open("open", "C:\\DATA\\missing.txt"), SE_ERR_FNF);
    EXPECT_EQ(open("open", ""), SE_ERR_FNF);
    EXPECT_EQ(open("frobnicate", "C:\\DATA\\a.txt"), SE_ERR_NOASSOC);
    EXPECT_EQ(open("explore", "C:\\DATA\\a.txt"), SE_ERR_NOASSOC);
    EXPECT_EQ(open("print", "https://example.org"), SE_ERR_NOASSOC);
    EXPECT_EQ(ShellExecuteA({}, "open", "C:\\DATA\\a.txt", "", "C:\\NOWHERE", 1).value, SE_ERR_PNF);
    // None of the refused calls above may leave a request behind. That also makes the three
    // accepted calls below requests 0 to 2.
    EXPECT_TRUE(shell::shellRequests().empty());
    EXPECT_GT(open("explore", "C:\\DATA\\dir"), 32u);
    // A null verb counts as opening, and the next call shows that the verb's case does not matter.
    EXPECT_GT(open(nullptr, "C:\\DATA\\a.txt"), 32u);
    EXPECT_GT(open("Open", "mailto:ann@example.org"), 32u);
    const auto r = shell::shellRequests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2].argv, (std::vector<std::string>{"xdg-open", "mailto:ann@example.org"}));
    // A drive letter is a path, not an address scheme.
    EXPECT_EQ(open("open", "D:\\x"), SE_ERR_FNF);
}

} // namespace
} // namespace win
