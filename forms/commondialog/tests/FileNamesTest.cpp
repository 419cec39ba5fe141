// The filter text, the default extension and the parts of platform paths.

#include "forms/commondialog/FileNames.h"

#include <gtest/gtest.h>

namespace forms::commondialog {
namespace {

// The pieces between bars are taken two by two. A last description without a pattern is dropped,
// an empty pattern becomes *.*, and blanks around a pattern are trimmed. So "|||", four empty
// pieces, gives two nameless entries that match everything, while an empty filter gives none.
TEST(DialogFileNamesTest, FilterSplitsIntoDescriptionAndPatternPairs) {
    struct Case {
        const char* filter;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    const Case cases[] = {
        {"All Images|*.jpg;*.jpeg;*.gif;*.bmp;*.dib|JPEG Images (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
         "GIF Images (*.gif)|*.gif|Bitmap Images (*.bmp;*.dib)|*.bmp;*.dib",
         {{"All Images", "*.jpg;*.jpeg;*.gif;*.bmp;*.dib"},
          {"JPEG Images (*.jpg;*.jpeg)", "*.jpg;*.jpeg"},
          {"GIF Images (*.gif)", "*.gif"},
          {"Bitmap Images (*.bmp;*.dib)", "*.bmp;*.dib"}}},
        {"Wave Audio (*.wav)|*.wav", {{"Wave Audio (*.wav)", "*.wav"}}},
        {"", {}},
        {"Text|*.txt|Dangling", {{"Text", "*.txt"}}},
        {"Anything||Text| *.txt ", {{"Anything", "*.*"}, {"Text", "*.txt"}}},
        {"|||", {{"", "*.*"}, {"", "*.*"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        for (const FilterEntry& e : parseFilter(c.filter)) {
            got.emplace_back(e.description, e.patterns);
        }
        EXPECT_EQ(got, c.entries) << c.filter;
    }
}

// Blanks and a leading "." or "*." are removed and the case is kept. "*.*" names no particular
// extension, so it counts as having none.
TEST(DialogFileNamesTest, DefaultExtensionAcceptsEveryUsualSpelling) {
    const std::pair<const char*, const char*> cases[] = {
        {"wav", "wav"}, {".wav", "wav"}, {"*.Wav", "Wav"}, {"", ""}, {"*.*", ""}, {" txt ", "txt"},
    };
    for (const auto& [setting, ext] : cases) {
        EXPECT_EQ(defaultExtension(setting), ext) << setting;
    }
}

TEST(DialogFileNamesTest, PathsSplitAtEitherSeparator) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        bool rooted;
    };
    const Case cases[] = {
        {"C:\\DATA\\x.txt", "C:\\DATA", "x.txt", true},
        {"/home/ann/x.txt", "/home/ann", "x.txt", true},
        {"C:\\x.txt", "C:\\", "x.txt", true},
        {"/x", "/", "x", true},
        {"C:x.txt", "C:", "x.txt", true},
        {"sub/x.txt", "sub", "x.txt", false},
        {"x.txt", "", "x.txt", false},
        {"C:\\DATA/mixed\\y", "C:\\DATA/mixed", "y", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(namePart(c.path), c.name) << c.path;
        EXPECT_EQ(isRooted(c.path), c.rooted) << c.path;
    }
    // A dot counts only with text on both sides of it, so a leading or a trailing dot makes no
    // extension.
    EXPECT_TRUE(hasExtension("x.txt"));
    EXPECT_FALSE(hasExtension("x"));
    EXPECT_FALSE(hasExtension(".profile"));
    EXPECT_FALSE(hasExtension("x."));
}

// Each ".." removes the step before it. At a root it has nothing to remove and vanishes, but in a
// relative path it must stay: in a/../../x the first cancels a and the second remains, giving
// ../x. C: without a separator is not treated as a root, so C:..\x is unchanged.
TEST(DialogFileNamesTest, DotStepsCollapseWithoutClimbingAboveARoot) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\DATA\\Sub\\..", "C:\\DATA"},
        {"C:\\DATA\\.\\Sub\\", "C:\\DATA\\Sub"},
        {"C:\\DATA\\..\\..\\..", "C:\\"},
        {"/home/ann/../bob/./x.txt", "/home/bob/x.txt"},
        {"/..", "/"},
        {"../x", "../x"},
        {"a/../../x", "../x"},
        {"C:..\\x", "C:..\\x"},
        {".", "."},
    };
    for (const auto& [path, collapsed] : cases) {
        EXPECT_EQ(collapsedPath(path), collapsed) << path;
    }
}

} // namespace
} // namespace forms::commondialog
