// Folder listing into a list box, path stripping, and RunFile's requests to the shell.
#include "forms/controls/IntrinsicControls.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "menus/tests/MenuFixture.h"
#include "platform/kernel/FindFile.h"
#include "platform/shell/ShellExecute.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace menus::testing {
namespace {

using container::ObjectRef;
using container::Variant;

// Hosts the control on a form beside a list box and a label, then compares what DirectoryDump,
// StripPath and RunFile leave behind with files built on disk. folder() creates a directory and
// gives back its path, dump() passes a path to the control with both widgets, and listed() reads
// the lines back out of list_. DirectoryDump does not empty the list first, so a test that dumps
// twice has to clear it, swap in another or count the earlier lines. RunFileTest puts recording of
// shell requests on top of the same setup.
class FilesTest : public MenuTest {
protected:
    // The intrinsic kinds are registered before createIntrinsic is asked for one, and host()
    // precedes addControl, which reaches the form through host_.
    void SetUp() override {
        MenuTest::SetUp();
        forms::controls::registerIntrinsicControls();
        host();
        list_ = addControl("VB.ListBox", "lstFiles");
        label_ = addControl("VB.Label", "lblFolder");
    }
    ObjectRef addControl(const char* kind, const char* name) {
        std::shared_ptr<forms::IntrinsicControl> c = forms::createIntrinsic(kind);
        c->setName(name);
        host_->form().addControl(c);
        return c;
    }
    // List is indexed from 0 with a 16-bit Integer, and the lines keep the list's own order; an
    // empty list gives an empty vector.
    std::vector<std::string> listed() {
        std::vector<std::string> lines;
        const int n = list_->get("ListCount").toInteger();
        for (int i = 0; i < n; ++i) {
            lines.push_back(list_->get("List", {Variant(int16_t(i))}).toString());
        }
        return lines;
    }
    // The tests expect lines such as _x and Sub, which *.txt does not match: the pattern argument
    // does not narrow the listing.
    void dump(const std::string& path) {
        std::vector<Variant> args{Variant(path), Variant("*.txt"), Variant(list_), Variant(label_)};
        control_->call("DirectoryDump", args);
    }
    // A folder of the scratch area with `files` files (f00.txt ...) and the given subfolders.
    std::string folder(const std::string& name, int files,
                       std::vector<std::string> subfolders = {}) {
        const auto dir = scratch() / name;
        std::filesystem::create_directories(dir);
        for (int i = 0; i < files; ++i) {
            char file[16];
            // Two digits make text order agree with number order for up to 100 files: f09.txt
            // sorts before f10.txt, where f9.txt would sort after it. The tests that compare
            // sorted lines by index need this.
            std::snprintf(file, sizeof file, "f%02d.txt", i);
            testkit::writeHostFile(dir / file, "x");
        }
        for (const auto& s : subfolders) {
            std::filesystem::create_directories(dir / s);
            // A file inside each subfolder, so that a listing which descended into it would show
            // an extra line.
            testkit::writeHostFile(dir / s / "inner.txt", "x");
        }
        return dir.string();
    }

    ObjectRef list_;
    ObjectRef label_;
};

TEST_F(FilesTest, DirectoryDumpListsEveryEntryOnceWithItsFolder) {
    for (int count : {0, 1, 70}) {
        SCOPED_TRACE(count);
        // The three rounds share one list; without this the line from the round of 1 would still
        // be there and the round of 70 would count 71.
        list_->call("Clear");
        const std::string dir = folder("d" + std::to_string(count), count);
        dump(dir);
        std::vector<std::string> lines = listed();
        std::sort(lines.begin(), lines.end());
        // Fatal on a mismatch, because the loop below indexes lines up to count.
        ASSERT_EQ(lines.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            char file[16];
            std::snprintf(file, sizeof file, "f%02d.txt", i);
            EXPECT_EQ(lines[static_cast<size_t>(i)], dir + "/" + file);
        }
        // The label shows the folder being read, with the separator the path uses.
        EXPECT_EQ(label_->get("Caption").toString(), dir + "/");
        // A search still open after the dump would be counted here, in the empty folder's round
        // too.
        EXPECT_EQ(win::openFindCount(), 0u);
    }
}

TEST_F(FilesTest, AFolderIsListedAsALineAndNotEntered) {
    const std::string dir = folder("tree", 1, {"sub"});
    // The path already ends in a separator, and the expected lines show that no second one is
    // added.
    dump(dir + "/");
    std::vector<std::string> lines = listed();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{dir + "/f00.txt", dir + "/sub"}));
}

// Lines come in the folder's order without regard to case, which a sorted list keeps as well;
// hidden files and folders are lines like any other.
TEST_F(FilesTest, ListedInTheFoldersOrderIntoPlainAndSortedLists) {
    const std::string dir = folder("order", 0, {"Sub"});
    for (const char* f : {"b.txt", "A.txt", "_x", ".hidden", "a-b"}) {
        testkit::writeHostFile(std::filesystem::path(dir) / f, "x");
    }
    std::vector<std::string> expected;
    // Letters compare as lower case: '_' (0x5F) comes before 'a' (0x61) but would follow 'A'
    // (0x41), and a-b precedes A.txt because '-' (0x2D) is below '.' (0x2E). A comparison with
    // regard to case would put A.txt and Sub ahead of _x.
    for (const char* f : {".hidden", "_x", "a-b", "A.txt", "b.txt", "Sub"}) {
        expected.push_back(dir + "/" + f);
    }
    dump(dir);
    EXPECT_EQ(listed(), expected);

    std::shared_ptr<forms::IntrinsicControl> sorted = forms::createIntrinsic("VB.ListBox");
    sorted->setName("lstSorted");
    sorted->let("Sorted", Variant(true));
    host_->form().addControl(sorted);
    // dump() and listed() both work on list_, so replacing it sends the second listing to the
    // sorted box while the first box keeps its lines.
    list_ = sorted;
    dump(dir);
    EXPECT_EQ(listed(), expected);
}

TEST_F(FilesTest, PlatformPathsGetABackslashAndAMissingFolderAddsNothing) {
    folder("plain", 0);
    testkit::writeHostFile(win::hostPath("C:\\DATA\\a.txt"), "a");
    dump("C:\\DATA");
    EXPECT_EQ(listed(), std::vector<std::string>{"C:\\DATA\\a.txt"});
    // The one line from C:\DATA stays, and the label moves on to the missing folder all the same.
    dump("C:\\NOWHERE");
    EXPECT_EQ(listed().size(), 1u);
    EXPECT_EQ(label_->get("Caption").toString(), "C:\\NOWHERE\\");
    // Without a list or display nothing is shown and nothing fails.
    std::vector<Variant> bare{Variant("C:\\DATA"), Variant("")};
    control_->call("DirectoryDump", bare);
}

TEST_F(FilesTest, StripPathKeepsTheNamePart) {
    // Both separators count, a name without one comes back whole, and a path that ends in one has
    // no name part left.
    for (const auto& [path, name] :
         std::vector<std::pair<std::string, std::string>>{{"C:\\DATA\\notes.txt", "notes.txt"},
                                                          {"/home/ann/notes.txt", "notes.txt"},
                                                          {"notes.txt", "notes.txt"},
                                                          {"C:\\DATA\\", ""}}) {
        std::vector<Variant> args{Variant(path)};
        EXPECT_EQ(control_->call("StripPath", args).toString(), name) << path;
    }
}

class RunFileTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        win::shell::recordShellRequests(true);
    }
    // The switch belongs to the shell layer and not to the fixture, so it would stay on for later
    // tests if it were not reset here.
    void TearDown() override {
        win::shell::recordShellRequests(false);
        FilesTest::TearDown();
    }
    void run(const std::string& file) {
        std::vector<Variant> args{Variant(file)};
        control_->call("RunFile", args);
    }
};

// A name ending in .lnk gets an empty verb and the other names get Open. UPPER.LNK is among the
// others, so the ending is compared with regard to case.
TEST_F(RunFileTest, AskesTheShellWithTheVerbTheNameCalls) {
    testkit::writeHostFile(win::hostPath("C:\\DATA\\notes.txt"), "a");
    testkit::writeHostFile(win::hostPath("C:\\DATA\\Shortcut.lnk"), "a");
    testkit::writeHostFile(win::hostPath("C:\\DATA\\UPPER.LNK"), "a");
    run("C:\\DATA\\notes.txt");
    run("C:\\DATA\\Shortcut.lnk");
    run("C:\\DATA\\UPPER.LNK");
    run("http://example.org/a b");
    run("mailto:ann@example.org");
    const auto requests = win::shell::shellRequests();
    // Checked before the loop, since verbs has exactly five entries and is indexed by request
    // number.
    ASSERT_EQ(requests.size(), 5u);
    const std::vector<std::string> verbs{"Open", "", "Open", "Open", "Open"};
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].operation, verbs[i]) << i;
        EXPECT_EQ(requests[i].action, win::shell::ShellRequest::Action::OpenWithDesktop) << i;
        ASSERT_EQ(requests[i].argv.size(), 2u);
        EXPECT_EQ(requests[i].argv[0], "xdg-open");
    }
    // A platform path is turned into its host path before it is handed over, while the two
    // addresses pass through unchanged, the space included.
    EXPECT_EQ(requests[0].argv[1], win::hostPath("C:\\DATA\\notes.txt").string());
    EXPECT_EQ(requests[3].argv[1], "http://example.org/a b");
    EXPECT_EQ(requests[4].argv[1], "mailto:ann@example.org");
}

// A path is looked up before the shell is asked; the web and mail addresses in the test above go
// through although no such file exists.
TEST_F(RunFileTest, AMissingFileAsksNothing) {
    run("C:\\DATA\\gone.txt");
    EXPECT_TRUE(win::shell::shellRequests().empty());
}

} // namespace
} // namespace menus::testing
