// Directory and file lists over a scratch folder: pattern filtering, sorting, FileName, the
// error for a missing folder, the directory chain and the change events.

#include "forms/controls/FileLists.h"

#include "forms/controls/tests/ControlsTestSupport.h"
#include "platform/kernel/RuntimeError.h"

#include <filesystem>
#include <fstream>

namespace controlstest {
namespace {

using container::Variant;
namespace fs = std::filesystem;

// Builds a small folder tree on disk for a test, shows a form with a file list and a directory
// list, and starts recording their events. The tests then point a list's Path at that tree and
// compare what the list reports with the files and folders known to be there. The folder must
// exist before Path is set, since setting a missing one raises an error. Event counts run from the
// end of SetUp, so the expected totals include the change made by a test's own first Path.
class FileListsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The test's name is part of the folder name, so tests of this fixture don't share files.
        dir = fs::temp_directory_path() /
              ("fw-filelists-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left files here, and they would turn up in
        // the expected lists.
        fs::remove_all(dir);
        // The mixed case checks the sort order: by bytes "Sub B" would come before "sub a", but
        // the list is expected to put "sub a" first.
        fs::create_directories(dir / "Sub B");
        fs::create_directories(dir / "sub a");
        for (const char* f : {"notes.txt", "README.TXT", "setup.ini", "data", "x.txt.bak"}) {
            // The stream is a temporary, so the file is written and closed before the next one
            // starts.
            std::ofstream(dir / f) << "x";
        }
        show(R"(form frmFiles {
    control VB.FileListBox filFiles {
        Width = 2400&
        Height = 1500&
    }
    control VB.DirListBox dirTree {
        Left = 2600&
        Width = 2400&
        Height = 1500&
    }
}
)");
        record("filFiles", "PathChange");
        record("filFiles", "PatternChange");
        record("filFiles", "Click");
        record("dirTree", "Change");
    }
    void TearDown() override {
        ControlsTest::TearDown();
        fs::remove_all(dir);
    }
    // Counts up from index 0, so for a directory list this gives the subfolders of Path and leaves
    // out the negative indexes of the chain above.
    std::vector<std::string> listed(const char* c) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < control(c).get("ListCount").toLong(); ++i) {
            out.push_back(control(c).get("List", {Variant(i)}).toString());
        }
        return out;
    }
    fs::path dir;
};

TEST_F(FileListsTest, PatternsFilterWithoutRegardToCase) {
    control("filFiles").let("Path", Variant(dir.string()));
    struct Case {
        const char* pattern;
        std::vector<std::string> files;
    };
    // "data" has no dot yet matches "*.*", and "x.txt.bak" shows that "*.txt" must match to the
    // end of the name. Five question marks take "notes" but not the six letters of "README".
    const Case cases[] = {
        {"*.*", {"data", "notes.txt", "README.TXT", "setup.ini", "x.txt.bak"}},
        {"*.txt", {"notes.txt", "README.TXT"}},
        {"*.txt;*.ini", {"notes.txt", "README.TXT", "setup.ini"}},
        {"?????.txt", {"notes.txt"}},
        {"*.none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        control("filFiles").let("Pattern", Variant(c.pattern));
        EXPECT_EQ(listed("filFiles"), c.files);
    }
    EXPECT_EQ(count("filFiles.PathChange"), 1);
    EXPECT_EQ(count("filFiles.PatternChange"), 4); // "*.*" was already in force
}

TEST_F(FileListsTest, FileNameSelectsAndSplitsPaths) {
    control("filFiles").let("Path", Variant(dir.string()));
    // The name is found whatever its case and reads back as it is on disk. Sorted, the files are
    // data, notes.txt, README.TXT, setup.ini, so its index is 3.
    control("filFiles").let("FileName", Variant("SETUP.INI"));
    EXPECT_EQ(control("filFiles").get("FileName").toString(), "setup.ini");
    EXPECT_EQ(control("filFiles").get("ListIndex").toLong(), 3);
    EXPECT_EQ(count("filFiles.Click"), 1);
    // A wildcard in the last part makes it the new Pattern, and the earlier selection is dropped.
    control("filFiles").let("FileName", Variant((dir / "*.txt").string()));
    EXPECT_EQ(control("filFiles").get("Pattern").toString(), "*.txt");
    EXPECT_EQ(control("filFiles").get("ListIndex").toLong(), -1);
}

TEST_F(FileListsTest, AMissingFolderRaisesPathNotFoundAndKeepsTheList) {
    control("filFiles").let("Path", Variant(dir.string()));
    size_t before = listed("filFiles").size();
    try {
        control("filFiles").let("Path", Variant((dir / "absent").string()));
        ADD_FAILURE() << "no error";
    } catch (const win::RuntimeError& e) {
        EXPECT_EQ(e.number(), win::err::PathNotFound);
    }
    EXPECT_EQ(listed("filFiles").size(), before);
    EXPECT_EQ(control("filFiles").get("Path").toString(), dir.string());
}

TEST_F(FileListsTest, DirectoryListShowsSubfoldersAndTheChainAbove) {
    control("dirTree").let("Path", Variant(dir.string() + "/"));
    EXPECT_EQ(control("dirTree").get("Path").toString(), dir.string());
    EXPECT_EQ(listed("dirTree"),
              (std::vector<std::string>{(dir / "sub a").string(), (dir / "Sub B").string()}));
    EXPECT_EQ(control("dirTree").get("List", {Variant(int32_t(-1))}).toString(), dir.string());
    EXPECT_EQ(control("dirTree").get("List", {Variant(int32_t(-2))}).toString(),
              dir.parent_path().string());
    EXPECT_EQ(control("dirTree").get("ListIndex").toLong(), -1); // Path itself
    EXPECT_EQ(count("dirTree.Change"), 1);
}

TEST_F(FileListsTest, DirectoryListOpensSubfoldersAndParentsByDoubleClick) {
    auto& tree = static_cast<forms::controls::DirListBox&>(control("dirTree"));
    tree.let("Path", Variant(dir.string()));
    // The rows: the root, each folder down to Path, then Path's subfolders.
    int32_t opened = 0;
    // The root is its own parent, which ends the loop. For /tmp/x it counts 2, and the root makes
    // 3: rows 0 to 2 are the chain and the subfolders start at row 3.
    for (fs::path p = dir; p != p.parent_path(); p = p.parent_path()) {
        ++opened;
    }
    ++opened; // the root
    // Scrolls first, because the pixel position depends on the top row: 2 pixels of border, 13 for
    // a row, 6 to reach its middle. Row 3 with row 0 on top gives 47.
    auto rowY = [&](int32_t row) {
        tree.scrollTo(row);
        return 2 + (row - tree.topIndex()) * 13 + 6;
    };
    EXPECT_EQ(tree.items().count(), opened + 2);
    EXPECT_EQ(tree.topIndex(), 0); // everything fits: shown from the root
    EXPECT_EQ(tree.items().at(0).text, "/");
    EXPECT_EQ(tree.items().at(opened - 1).text, dir.filename().string());

    doubleClick("dirTree", 40, rowY(opened)); // the first subfolder
    EXPECT_EQ(tree.path(), (dir / "sub a").string());
    EXPECT_EQ(tree.get("ListCount").toLong(), 0);
    EXPECT_EQ(tree.items().count(), opened + 1); // it is now the last folder opened

    doubleClick("dirTree", 40, rowY(opened - 2)); // two up: dir's parent
    EXPECT_EQ(tree.path(), dir.parent_path().string());
    EXPECT_EQ(count("dirTree.Change"), 3);
    // A single click only chooses a row: ListIndex counts back from Path.
    tree.let("Path", Variant(dir.string()));
    // Path's own row is opened - 1 and has index -1, so the row above it, its parent, has -2.
    click("dirTree", 40, rowY(opened - 2));
    EXPECT_EQ(tree.get("ListIndex").toLong(), -2);
    EXPECT_EQ(tree.path(), dir.string());
    // The root's row 0 has index -opened; one further back there is no row.
    EXPECT_THROW(tree.let("ListIndex", Variant(int32_t(-opened - 1))), win::RuntimeError);
}

TEST(PathText, JoinsWithTheSeparatorThePathUses) {
    using forms::controls::joinPath;
    // The separator already in the path decides which is added, and a root that ends in one gets
    // no second.
    EXPECT_EQ(joinPath("C:\\DATA", "x"), "C:\\DATA\\x");
    EXPECT_EQ(joinPath("C:\\", "x"), "C:\\x");
    EXPECT_EQ(joinPath("/home/ann", "x"), "/home/ann/x");
    EXPECT_EQ(joinPath("/", "x"), "/x");
    EXPECT_TRUE(forms::controls::matchesPattern("A.B", "*.b"));
    // A question mark has to take one character, so "a?b" needs three.
    EXPECT_FALSE(forms::controls::matchesPattern("ab", "a?b"));
}

} // namespace
} // namespace controlstest
