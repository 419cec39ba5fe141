/*
 * Checks how parseItem and readList turn text into labels and picture paths. No real pictures are
 * needed, because the code under test builds paths and at most asks whether a file exists. Files
 * that have to exist are made in the temporary directory under fixed names and removed at the end
 * of each test.
 */
#include "tools/iconlib/IconList.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace iconlib {
namespace {

namespace fs = std::filesystem;

TEST(IconList, ItemsNameTheirPictures) {
    const auto labelled = parseItem("folder = a/16.png, /abs/32.png", "/base", "");
    EXPECT_EQ(labelled.label, "folder");
    EXPECT_THAT(labelled.pictures, testing::ElementsAre("/base/a/16.png", "/abs/32.png"));

    // The 24 pixel picture and the drawing are left out because /theme does not hold them; the
    // other two are listed even though they do not exist either.
    const auto themed = parseItem("places/folder", "/base", "/theme");
    EXPECT_EQ(themed.label, "places/folder");
    EXPECT_THAT(themed.pictures, testing::ElementsAre("/theme/16x16/places/folder.png",
                                                      "/theme/32x32/places/folder.png"));
    // The sizes between and the drawing are taken where the theme has them.
    const fs::path theme = fs::temp_directory_path() / "iconlib-theme";
    for (const char* file : {"24x24/places/folder.png", "scalable/places/folder.svg"}) {
        fs::create_directories((theme / file).parent_path());
        // One character is enough content, since parseItem looks only for the file's existence.
        std::ofstream(theme / file) << "x";
    }
    EXPECT_THAT(parseItem("places/folder", "/base", theme).pictures,
                testing::ElementsAre(
                    theme / "16x16/places/folder.png", theme / "24x24/places/folder.png",
                    theme / "32x32/places/folder.png", theme / "scalable/places/folder.svg"));
    fs::remove_all(theme);
    // "=a.png" lacks a label, "x=" lacks a picture, and "plain" has neither an equals sign nor the
    // slash of a theme name.
    for (const char* bad : {"places/folder", "=a.png", "x=", "plain"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseItem(bad, "/base", ""), std::runtime_error);
    }
}

TEST(IconList, ListFilesSkipCommentsAndNameBadLines) {
    const fs::path list = fs::temp_directory_path() / "iconlib-test.list";
    // The unnamed stream is closed at the end of the statement, so the text is on disk before
    // readList opens the file.
    std::ofstream(list) << "# heading\n\nplaces/folder\n  x=one.png  \n";
    const auto icons = readList(list, "/theme");
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[1].pictures[0], list.parent_path() / "one.png");

    std::ofstream(list) << "places/folder\nnonsense\n";
    EXPECT_THAT([&] { readList(list, "/theme"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(".list:2:")));
    fs::remove(list);
}

} // namespace
} // namespace iconlib
