// The headless display: surfaces as memory, device contexts on them, PNG snapshots, the virtual
// clock and scripted input.

#include "platform/display/Display.h"
#include "platform/display/KeyCodes.h"
#include "platform/display/headless/HeadlessDisplay.h"
#include "platform/display/sdl/SdlKeys.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Picture.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace display;
using win::RECT;

// Right and bottom edges are exclusive, so {10, 20, 110, 70} makes 100 x 50 pixels. A new surface
// starts hidden.
TEST(Headless, SurfacesHaveBoundsTitlesAndPixels) {
    HeadlessDisplay d({800, 600}, 1.0);
    SurfaceId id = d.createSurface({10, 20, 110, 70}, "Form1");
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(d.visible(id));
    d.show(id, true);
    EXPECT_TRUE(d.visible(id));
    EXPECT_EQ(d.title(id), "Form1");
    d.setTitle(id, "Renamed");
    EXPECT_EQ(d.title(id), "Renamed");
    EXPECT_EQ(d.bounds(id), (RECT{10, 20, 110, 70}));
    auto pixels = d.pixels(id);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 100);
    EXPECT_EQ(pixels->height(), 50);
    // Bounds without width and bounds too large to hold are both refused with id 0, not with an
    // exception.
    EXPECT_EQ(d.createSurface({0, 0, 0, 10}, "empty"), 0u);
    EXPECT_EQ(d.createSurface({0, 0, 100000, 100000}, "huge"), 0u);
}

// Follows one rectangle from the device context to the surface's pixels, then through a saved PNG
// and back.
TEST(Headless, DrawingThroughADcLandsInThePixelsAndThePng) {
    HeadlessDisplay d({800, 600}, 1.0);
    SurfaceId id = d.createSurface({0, 0, 40, 30}, "card");
    win::HDC dc = d.createDC(id);
    ASSERT_TRUE(dc);
    RECT r{5, 5, 15, 10};
    win::FillRect(dc, &r, win::GetStockObject(win::BLACK_BRUSH));
    EXPECT_EQ(d.pixels(id)->at(5, 5), 0xFF000000u);
    // The fill covers x 5 to 14 and y 5 to 9, so x = 15 is the first column left untouched.
    EXPECT_EQ(d.pixels(id)->at(15, 5), 0xFFFFFFFFu); // a new surface is white
    d.present(id, r);
    EXPECT_EQ(d.presentCount(id), 1);
    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's file.
    auto png = std::filesystem::temp_directory_path() /
               ("fw-headless-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(d.savePng(id, png.string()));
    gdi::Picture p = gdi::Picture::load(png.string());
    EXPECT_EQ(p.width(), 40);
    // The loaded picture is read through a memory DC of its own, so the check sees the file's
    // contents and not the surface's. (6, 6) lies inside the black rectangle, (20, 20) outside it.
    win::HDC probe = win::CreateCompatibleDC(win::HDC{});
    win::SelectObject(probe, p.bitmap());
    EXPECT_EQ(win::GetPixel(probe, 6, 6), win::RGB(0, 0, 0));
    EXPECT_EQ(win::GetPixel(probe, 20, 20), win::RGB(255, 255, 255));
    win::DeleteDC(probe);
    std::filesystem::remove(png);
    win::DeleteDC(dc);
}

TEST(Headless, ResizingKeepsTheTopLeftAndDcsFollow) {
    HeadlessDisplay d({800, 600}, 1.0);
    SurfaceId id = d.createSurface({0, 0, 10, 10}, "s");
    win::HDC dc = d.createDC(id);
    RECT all{0, 0, 10, 10};
    win::FillRect(dc, &all, win::GetStockObject(win::BLACK_BRUSH));
    // Grows the surface from 10 x 10 to 20 x 10 and moves it too; the move must not shift the
    // pixels.
    ASSERT_TRUE(d.setBounds(id, {5, 5, 25, 15}));
    EXPECT_EQ(d.pixels(id)->width(), 20);
    // (9, 9) is the last pixel of the old black area and must survive; (15, 5) lies in the added
    // part, which starts white.
    EXPECT_EQ(d.pixels(id)->at(9, 9), 0xFF000000u);
    EXPECT_EQ(d.pixels(id)->at(15, 5), 0xFFFFFFFFu);
    RECT wide{0, 0, 20, 10};
    // The DC was made before the resize, so a gray pixel at (19, 9) shows that it draws on the new
    // pixels and is not clipped to the old 10 x 10.
    win::FillRect(dc, &wide, win::GetStockObject(win::GRAY_BRUSH));
    EXPECT_EQ(d.pixels(id)->at(19, 9), 0xFF808080u);
    win::DeleteDC(dc);
}

// Callers may still hold an id or a DC after the surface has gone: queries answer with false or
// null, and show and present do nothing.
TEST(Headless, DestroyedSurfacesAreGoneButTheirDcsDoNotCrash) {
    HeadlessDisplay d({800, 600}, 1.0);
    SurfaceId id = d.createSurface({0, 0, 10, 10}, "s");
    win::HDC dc = d.createDC(id);
    d.destroySurface(id);
    EXPECT_FALSE(d.exists(id));
    EXPECT_EQ(d.pixels(id), nullptr);
    EXPECT_FALSE(d.createDC(id));
    EXPECT_FALSE(d.setBounds(id, {0, 0, 5, 5}));
    EXPECT_FALSE(d.savePng(id, "/nonexistent/x.png"));
    d.show(id, true);
    d.present(id, {0, 0, 5, 5});
    RECT r{0, 0, 5, 5};
    EXPECT_TRUE(win::FillRect(dc, &r, win::GetStockObject(win::BLACK_BRUSH))); // on the old pixels
    win::DeleteDC(dc);
    SurfaceId next = d.createSurface({0, 0, 10, 10}, "t");
    // If ids were reused, an old id kept by a caller would silently name the new surface.
    EXPECT_NE(next, id); // ids are not reused
}

TEST(Headless, VirtualClockMovesOnlyWhenAdvanced) {
    HeadlessDisplay d({800, 600}, 1.0);
    EXPECT_EQ(d.now(), 0u);
    InputEvent e;
    // With no event queued the wait returns false at once instead of blocking for 500 ms, so tests
    // do not depend on real time.
    EXPECT_FALSE(d.waitEvent(e, 500)); // waiting does not let time pass
    EXPECT_EQ(d.now(), 0u);
    d.advance(250);
    d.advance(50);
    EXPECT_EQ(d.now(), 300u);
}

TEST(Headless, ScriptedInputArrivesInOrderWithTheTimeOfDelivery) {
    HeadlessDisplay d({800, 600}, 1.0);
    SurfaceId id = d.createSurface({0, 0, 50, 50}, "s");
    InputEvent down;
    down.type = EventType::MouseDown;
    down.surface = id;
    down.x = 10;
    down.y = 12;
    down.button = MouseButton::Left;
    InputEvent key;
    key.type = EventType::KeyDown;
    key.surface = id;
    key.key = win::VK_RETURN;
    key.modifiers = kShift;
    d.postEvent(down);
    d.postEvent(key);
    // Both events are posted at time 0 and delivered after this step, so a time of 40 proves that
    // delivery sets the stamp.
    d.advance(40);
    InputEvent got;
    ASSERT_TRUE(d.pollEvent(got));
    EXPECT_EQ(got.type, EventType::MouseDown);
    EXPECT_EQ(got.x, 10);
    EXPECT_EQ(got.button, MouseButton::Left);
    EXPECT_EQ(got.time, 40u);
    // waitEvent with a timeout of 0 still hands over an event that is already queued, so the
    // second event may be fetched either way.
    ASSERT_TRUE(d.waitEvent(got, 0));
    EXPECT_EQ(got.key, win::VK_RETURN);
    EXPECT_EQ(got.modifiers, kShift);
    EXPECT_FALSE(d.pollEvent(got));
}

// FORMWORK_DISPLAY decides when it is set, whatever DISPLAY says; without it, a set DISPLAY means
// windows and an unset one means headless.
TEST(Selection, EnvironmentChoosesTheBackEnd) {
    const char* savedDisplay = std::getenv("DISPLAY");
    // Copied because setenv may invalidate the text getenv points to; later savedDisplay serves
    // just to tell whether the variable was set.
    std::string keep = savedDisplay ? savedDisplay : "";
    setenv("FORMWORK_DISPLAY", "headless", 1);
    setenv("DISPLAY", ":99", 1);
    EXPECT_EQ(chosenKind(), Kind::Headless);
    setenv("FORMWORK_DISPLAY", "window", 1);
    unsetenv("DISPLAY");
    EXPECT_EQ(chosenKind(), Kind::Window);
    unsetenv("FORMWORK_DISPLAY");
    EXPECT_EQ(chosenKind(), Kind::Headless);
    setenv("DISPLAY", ":99", 1);
    EXPECT_EQ(chosenKind(), Kind::Window);
    // The environment belongs to the whole process, so DISPLAY is put back for the tests that
    // follow, and unset again if it was unset.
    if (savedDisplay) {
        setenv("DISPLAY", keep.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

// The drawing layer's screen size and scale must follow the current display, not a value read
// once.
TEST(Selection, CurrentReportsScreenAndScaleToTheDrawingLayer) {
    setCurrent(createHeadless({1600, 900}, 1.5));
    EXPECT_STREQ(current().name(), "headless");
    EXPECT_EQ(win::screenSize().cx, 1600);
    EXPECT_EQ(win::displayScale(), 1.5);
    // Puts a default display back, so that later tests do not run at a scale of 1.5, and checks
    // that the scale follows this change too.
    setCurrent(createHeadless());
    EXPECT_EQ(win::displayScale(), 1.0);
}

TEST(Keys, SdlKeysMapToVirtualKeys) {
    // The layout's key code decides (a German layout's Z key at the Y place is 'Z'); a code
    // the platform has no key for falls back to the key's place; Num Lock picks what the
    // keypad's digits are.
    struct Case {
        SDL_Keycode sdl;
        SDL_Scancode place;
        bool numLock;
        int vk;
    };
    // An unknown place matches no entry in the place table, so these cases pass on the key code
    // alone.
    constexpr SDL_Scancode kAny = SDL_SCANCODE_UNKNOWN;
    // The codes 0xE4 and 0xF6 have no entry of their own, so their places decide. The application
    // key is found neither by code nor by place and gives 0. With Num Lock off, keypad 1, 8 and
    // the decimal point turn into End, Up and Delete.
    for (Case c : {Case{SDLK_a, kAny, true, 'A'},
                   Case{SDLK_z, SDL_SCANCODE_Y, true, 'Z'},
                   Case{SDLK_0, kAny, true, '0'},
                   Case{SDLK_F1, kAny, true, win::VK_F1},
                   Case{SDLK_F12, kAny, true, win::VK_F12},
                   Case{SDLK_RETURN, kAny, true, win::VK_RETURN},
                   Case{SDLK_ESCAPE, kAny, true, win::VK_ESCAPE},
                   Case{SDLK_LALT, kAny, true, win::VK_MENU},
                   Case{SDLK_RCTRL, kAny, true, win::VK_CONTROL},
                   Case{SDLK_INSERT, kAny, true, win::VK_INSERT},
                   Case{SDLK_CAPSLOCK, kAny, true, win::VK_CAPITAL},
                   Case{SDLK_NUMLOCKCLEAR, kAny, true, win::VK_NUMLOCK},
                   Case{SDLK_KP_0, kAny, true, win::VK_NUMPAD0},
                   Case{SDLK_KP_9, kAny, true, win::VK_NUMPAD0 + 9},
                   Case{SDLK_KP_1, kAny, false, win::VK_END},
                   Case{SDLK_KP_8, kAny, false, win::VK_UP},
                   Case{SDLK_KP_PERIOD, kAny, false, win::VK_DELETE},
                   Case{SDLK_LEFT, kAny, true, win::VK_LEFT},
                   Case{SDLK_COMMA, kAny, true, win::VK_OEM_COMMA},
                   Case{0xE4, SDL_SCANCODE_APOSTROPHE, true, win::VK_OEM_7},
                   Case{0xF6, SDL_SCANCODE_SEMICOLON, true, win::VK_OEM_1},
                   Case{SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, true, 0}}) {
        // Printing the SDL code tells which case failed, as the loop runs them all on one line.
        EXPECT_EQ(virtualKeyFromSdl(c.sdl, c.place, c.numLock), c.vk) << c.sdl;
    }
    // Mixes left and right keys, since either side must set the same bit.
    EXPECT_EQ(modifiersFromSdl(KMOD_LSHIFT | KMOD_RALT), kShift | kAlt);
    EXPECT_EQ(modifiersFromSdl(KMOD_RCTRL), kControl);
}

} // namespace
