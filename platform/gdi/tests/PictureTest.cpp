// Pictures from files and memory: kinds, sizes in pixels, HIMETRIC and twips, transparency,
// ownership, and drawing.

#include "platform/gdi/Picture.h"

#include "kit/testkit/TinyBitmap.h"
#include "platform/gdi/ImageFile.h"
#include "platform/kernel/RuntimeError.h"

#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace win;
using gdi::Picture;
using testkit::TinyBitmap;

constexpr COLORREF kGrey = RGB(192, 192, 192);

// GIF89a, 2 x 1: a red pixel and a pixel of the transparent colour.
const std::vector<uint8_t> kGif = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, // header
    0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,                                           // palette
    0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x01, 0x00,                               // index 1 clear
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00,                   // image
    0x02, 0x02, 0x44, 0x0A, 0x00, 0x3B};

// An icon file with one 2 x 2 32-bit image: red, with the top-right pixel clear.
std::vector<uint8_t> icoFile() {
    // The directory entry promises 64 bytes at offset 22: a 40-byte header, 16 bytes of colour and
    // 8 of mask. The header gives height 4 for a 2 x 2 image because it counts the colour rows and
    // the mask rows together.
    std::vector<uint8_t> f = {0,  0, 1, 0, 1, 0, // directory
                              2,  2, 0, 0, 1, 0, 32, 0, 64, 0, 0, 0, 22, 0, 0,  0,
                              40, 0, 0, 0, 2, 0, 0,  0, 4,  0, 0, 0, 1,  0, 32, 0};
    // Fills the header up from the 16 bytes above to its full 40.
    f.resize(f.size() + 24, 0);
    // Rows bottom-up, blue-green-red-alpha.
    const uint8_t rows[] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 0, 0};
    f.insert(f.end(), std::begin(rows), std::end(rows));
    // The AND mask, bottom-up rows of four bytes, marks the clear pixel as well.
    const uint8_t mask[] = {0, 0, 0, 0, 0x40, 0, 0, 0};
    f.insert(f.end(), std::begin(mask), std::end(mask));
    return f;
}

// Gives each test a scratch directory that is removed with its contents afterwards. The process id
// in its name keeps test processes running in parallel apart.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("fw-picture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(Pictures, PngKeepsAlphaAndReportsItsSizes) {
    gdi::Pixmap image(96, 48, 0xFF00FF00);
    image.at(0, 0) = 0x00000000;
    ASSERT_TRUE(gdi::savePng(image, path("a.png")));
    Picture p = Picture::load(path("a.png"));
    EXPECT_EQ(p.type(), Picture::Type::Bitmap);
    EXPECT_TRUE(p.hasAlpha());
    EXPECT_EQ(p.width(), 96);
    EXPECT_EQ(p.height(), 48);
    // At 96 pixels per inch the width is one inch, which is 2540 HIMETRIC units or 1440 twips; the
    // height of 48 pixels is half of each.
    EXPECT_EQ(p.himetricWidth(), 2540);
    EXPECT_EQ(p.himetricHeight(), 1270);
    EXPECT_EQ(p.twipsWidth(), 1440);
    EXPECT_EQ(p.twipsHeight(), 720);
    TinyBitmap b(4, 4, kGrey);
    // Rendered at full size onto a 4 x 4 bitmap, so pixels map one to one and the rest is clipped.
    ASSERT_TRUE(p.render(b.dc, 0, 0, 96, 48));
    EXPECT_EQ(b.at(0, 0), kGrey); // the clear pixel shows what was below
    EXPECT_EQ(b.at(1, 0), RGB(0, 255, 0));
}

TEST_F(Pictures, JpegAndBmpLoadAsOpaqueBitmaps) {
    gdi::Pixmap image(16, 8, 0xFF3060C0);
    ASSERT_TRUE(gdi::saveJpeg(image, path("a.jpg"), 95));
    Picture jpeg = Picture::load(path("a.jpg"));
    EXPECT_EQ(jpeg.type(), Picture::Type::Bitmap);
    EXPECT_FALSE(jpeg.hasAlpha());
    TinyBitmap b(2, 2);
    jpeg.render(b.dc, 0, 0, 2, 2);
    COLORREF c = b.at(1, 1);
    // JPEG is lossy, so each channel may be off by up to 8. The BMP below keeps its values and is
    // compared exactly.
    EXPECT_NEAR(GetRValue(c), 0x30, 8);
    EXPECT_NEAR(GetGValue(c), 0x60, 8);
    EXPECT_NEAR(GetBValue(c), 0xC0, 8);

    // A 24-bit surface has no alpha channel, and a width of 3 makes the file pad its rows: 9 bytes
    // of pixels are stored in 12.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 20, 30));
    ASSERT_EQ(SDL_SaveBMP(s, path("a.bmp").c_str()), 0);
    SDL_FreeSurface(s);
    Picture bmp = Picture::load(path("a.bmp"));
    EXPECT_EQ(bmp.width(), 3);
    EXPECT_EQ(bmp.height(), 2);
    EXPECT_FALSE(bmp.hasAlpha());
    // Drawn over the JPEG's pixels, which an opaque picture must replace completely.
    bmp.render(b.dc, 0, 0, 2, 2);
    EXPECT_EQ(b.at(0, 0), RGB(10, 20, 30));
}

TEST_F(Pictures, GifTransparentColourBecomesClear) {
    Picture gif = Picture::fromMemory(kGif.data(), kGif.size());
    EXPECT_EQ(gif.type(), Picture::Type::Bitmap);
    EXPECT_EQ(gif.width(), 2);
    EXPECT_TRUE(gif.hasAlpha());
    TinyBitmap b(4, 2, kGrey);
    gif.render(b.dc, 0, 0, 4, 2); // stretched to twice the size
    // Each source pixel covers two columns and two rows. The transparent half must keep the grey
    // below it and not show the blue of its palette entry.
    EXPECT_EQ(b.row(0, "rg", {RGB(255, 0, 0), kGrey}), "rrgg");
    EXPECT_EQ(b.row(1, "rg", {RGB(255, 0, 0), kGrey}), "rrgg");
}

TEST_F(Pictures, IconFilesBecomeIconPictures) {
    auto ico = icoFile();
    Picture p = Picture::fromMemory(ico.data(), ico.size());
    ASSERT_EQ(p.type(), Picture::Type::Icon);
    EXPECT_EQ(p.width(), 2);
    int w = 0;
    // The height pointer may be null when only the width is wanted.
    EXPECT_TRUE(GetIconSize(p.icon(), &w, nullptr));
    TinyBitmap b(2, 2, kGrey);
    p.render(b.dc, 0, 0, 2, 2);
    EXPECT_EQ(b.at(0, 0), RGB(255, 0, 0));
    // The clear pixel sits in the last row of the file but shows at the top, which proves the
    // bottom-up rows were flipped.
    EXPECT_EQ(b.at(1, 0), kGrey);
}

TEST_F(Pictures, MissingFilesAndGarbageRaiseTheirNumbers) {
    try {
        Picture::load(path("none.png"));
        // Reached only when nothing was thrown; without it a silent success would pass the test.
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is loaded.
    std::ofstream(path("junk.png")) << "not a picture at all";
    for (auto load : {+[](const std::string& p) { Picture::load(p); }}) {
        try {
            load(path("junk.png"));
            FAIL() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), Picture::kInvalidPicture);
        }
    }
    // A valid GIF signature that breaks off inside the width field, so recognising the format is
    // not enough to succeed.
    const uint8_t truncated[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02};
    EXPECT_THROW(Picture::fromMemory(truncated, sizeof(truncated)), RuntimeError);
    EXPECT_THROW(Picture::fromMemory(nullptr, 0), RuntimeError);
}

TEST_F(Pictures, OwnedHandlesDieWithThePictureAndMoveWithIt) {
    HGDIOBJ bm = CreateBitmap(4, 4, 1, 32, nullptr);
    {
        // Passing true hands the bitmap over to the picture, which deletes it when it dies.
        Picture a = Picture::fromBitmap(bm, true);
        Picture b = std::move(a);
        // The moved-from picture must be empty; if both still held the handle, it would be deleted
        // twice.
        EXPECT_EQ(a.type(), Picture::Type::None);
        EXPECT_EQ(b.bitmap(), bm);
        EXPECT_EQ(GetObjectType(bm), OBJ_BITMAP);
    }
    EXPECT_EQ(GetObjectType(bm), 0u);
    HGDIOBJ kept = CreateBitmap(4, 4, 1, 32, nullptr);
    { Picture borrowed = Picture::fromBitmap(kept, false); }
    // Passing false only borrows the bitmap, so it outlives the picture and the test deletes it
    // itself.
    EXPECT_EQ(GetObjectType(kept), OBJ_BITMAP);
    DeleteObject(kept);
    // A dead handle gives an empty picture and no error, even when ownership is requested.
    EXPECT_EQ(Picture::fromBitmap(kept, true).type(), Picture::Type::None);
}

} // namespace
