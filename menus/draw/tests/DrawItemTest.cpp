/*
 * Paints single entries through paintEntry into small bitmaps and reads the pixels back, checking
 * where icons, cells, text and highlight land and in which colours. A test fills a record, sets
 * currentMenuKind where the layout depends on it, paints, and then measures ink as whatever
 * differs from the background. Painting also writes to the record, the host's state and its event
 * list, which some tests inspect afterwards. The expected positions are unscaled pixels, so they
 * hold at a display scale of 100 %.
 */
#include "menus/draw/tests/PaintProbe.h"
#include "platform/gdi/SysColor.h"

#include <gtest/gtest.h>

namespace menus::testing {
namespace {

using testkit::TinyBitmap;
using Events = std::vector<std::string>;

// Apart from red, which the tests give to icons and text themselves, these are the colours
// expected from the classic scheme, so they mean nothing once a test switches to the dark one.
constexpr win::COLORREF kHighlight = win::RGB(0, 0, 128);
constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kBlack = win::RGB(0, 0, 0);
constexpr win::COLORREF kShadow = win::RGB(128, 128, 128);
constexpr win::COLORREF kRed = win::RGB(255, 0, 0);

class DrawItemTest : public ::testing::Test {
protected:
    // The scheme is set through a free function and not kept in the fixture, so it is put back
    // after each test; otherwise the dark scheme would carry over into tests that compare classic
    // colours.
    void SetUp() override { win::setColorScheme(win::ColorScheme::Classic); }
    void TearDown() override { win::setColorScheme(win::ColorScheme::Classic); }

    // Resets record n completely before filling it, so a loop can reuse one number without traces
    // of the previous case. The returned reference points into the host's table: changes made
    // through it before paintEntry are what gets painted.
    MenuItemRecord& entry(int n, std::string caption, std::string shortcut = {}) {
        MenuItemRecord& r = host.item(n);
        r = {};
        r.menuCaption = std::move(caption);
        r.shortcut = std::move(shortcut);
        r.menuIcon = kNoIcon;
        r.menuColor = 0x80000007; // the menu text colour
        return r;
    }

    TestMenuHost host;
};

// The columns follow from ItemGeometry: start is highlightShift, and cellRight is one less than
// the exclusive right edge of iconCell, so an edge at 20 gives 19 as the last column.
struct HighlightCase {
    const char* name;
    int16_t kind;
    bool icon;
    bool checked;
    int start;     // first highlighted column, from L
    int cellRight; // the icon cell's last column, from L (0: no cell)
};

TEST_F(DrawItemTest, TheHighlightStartsBesideTheIconCell) {
    const HighlightCase cases[] = {
        {"16-pixel entry with icon", 1, true, false, 21, 19},
        {"32-pixel entry with icon", 2, true, false, 37, 35},
        {"16-pixel checked entry", 1, true, true, 21, 19},
        {"16-pixel entry without icon", 1, false, false, 0, 0},
        {"32-pixel entry without icon", 2, false, false, 0, 0},
    };
    const win::HICON icon = solidIcon(0xFF0000);
    for (const HighlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // L and T are not zero, so a position taken from the bitmap's corner instead of the
        // entry's would show up.
        const int L = 4, T = 3, height = c.kind == 1 ? 20 : 35;
        TinyBitmap bitmap(110, T + height + 2, kMenuGrey);
        host.state().currentMenuKind = c.kind;
        MenuItemRecord& r = entry(40, "");
        r.menuIcon = c.icon ? static_cast<int32_t>(icon.value) : kNoIcon;
        r.menuChecked = c.checked;
        // The check state has to be in the request too, because painting overwrites the record's
        // menuChecked with it.
        const win::UINT checked = c.checked ? win::ODS_CHECKED : 0;
        paintEntry(host, bitmap, 40, {L, T, L + 100, T + height}, win::ODS_SELECTED | checked);
        // For the 16-pixel entry the icon covers rows 4 to 19 and the cell's bottom edge is row
        // 22, so row 20 crosses only the cell's side edges and the highlight.
        const int y = T + height - 3; // below the icon, above the cell's bottom edge
        EXPECT_EQ(bitmap.at(L + c.start, y), kHighlight);
        EXPECT_EQ(bitmap.at(L + 99, y), kHighlight);
        EXPECT_EQ(bitmap.at(L + 100, y), kMenuGrey); // nothing beyond R
        if (c.start > 0) {
            // The cell ends at L+19 and the highlight starts at L+21, so column L+20 is a gap that
            // must stay unhighlighted.
            EXPECT_NE(bitmap.at(L + c.start - 1, y), kHighlight);
            // The cell's edge: raised (white, shadow), sunken when checked (shadow, white).
            EXPECT_EQ(bitmap.at(L + 1, y), c.checked ? kShadow : kWhite);
            EXPECT_EQ(bitmap.at(L + c.cellRight, y), c.checked ? kWhite : kShadow);
            EXPECT_EQ(bitmap.at(L + 10, T), c.checked ? kShadow : kWhite);
        }
    }
    // The record holds only the handle's number, so the test that made the icon destroys it, after
    // the last paint that uses it.
    win::DestroyIcon(icon);
}

// The expected boxes have inclusive right and bottom sides: an icon of 16 pixels drawn at (2, 1)
// covers columns 2 to 17 and rows 1 to 16.
struct IconCase {
    const char* name;
    bool bar;
    int16_t kind;
    bool disabled;
    win::UINT action;
    Box expected; // from (L, T); empty: nothing drawn
};

// Covers the choices of paintEntryIcon for a handle in the record. A bar entry's top is 1 - 1 = 0,
// and the embossed form of a disabled icon reaches one pixel further right and down, which turns
// 17, 16 into 18, 17.
TEST_F(DrawItemTest, IconsSitInTheirCell) {
    const IconCase cases[] = {
        {"popup entry", false, 1, false, win::ODA_DRAWENTIRE, {2, 1, 17, 16}},
        {"32-pixel popup entry", false, 2, false, win::ODA_DRAWENTIRE, {2, 1, 17, 16}},
        {"bar entry: one higher", true, 0, false, win::ODA_DRAWENTIRE, {2, 0, 17, 15}},
        {"disabled popup entry: embossed", false, 1, true, win::ODA_DRAWENTIRE, {2, 1, 18, 17}},
        {"disabled bar entry", true, 0, true, win::ODA_DRAWENTIRE, {2, 0, 18, 16}},
        {"disabled entry, selection only", false, 1, true, win::ODA_SELECT, {}},
    };
    const win::HICON icon = solidIcon(0xFF0000);
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int L = 5, T = 4;
        TinyBitmap bitmap(60, 40, kMenuGrey);
        host.state().currentMenuKind = c.kind;
        MenuItemRecord& r = entry(41, "");
        r.menuTopLevel = c.bar;
        // The handle travels as a signed 32-bit number in the record; drawRecordIcon turns it back
        // into an HICON.
        r.menuIcon = static_cast<int32_t>(icon.value);
        paintEntry(host, bitmap, 41, {L, T, L + 50, T + 30}, c.disabled ? win::ODS_GRAYED : 0,
                   c.action);
        Box box = inkBox(bitmap, {0, 0, 60, 40}, notColour(kMenuGrey));
        // An empty box is left unshifted, since moving it by L and T would make it differ from the
        // empty box expected.
        if (!box.empty()) {
            box = {box.left - L, box.top - T, box.right - L, box.bottom - T};
        }
        EXPECT_EQ(box, c.expected);
        // The emboss replaces the icon's own colours, so no red may remain in a disabled entry.
        EXPECT_EQ(countColour(bitmap, kRed) > 0, !c.disabled);
    }
    win::DestroyIcon(icon);
}

// drawRecordIcon filters out the two markers, but 0 passes through to DrawState as a null icon.
// Kind 2 and an unset menuDisplay keep the shell icon out of the picture, so nothing may appear
// for any of the three.
TEST_F(DrawItemTest, MarkersAreNoIcons) {
    for (int32_t marker : {kShellIcon, kCheckedIcon, 0}) {
        TinyBitmap bitmap(60, 30, kMenuGrey);
        host.state().currentMenuKind = 2;
        entry(42, "").menuIcon = marker;
        paintEntry(host, bitmap, 42, {0, 0, 60, 30}, 0);
        EXPECT_TRUE(inkBox(bitmap, {0, 0, 60, 30}, notColour(kMenuGrey)).empty()) << marker;
    }
}

struct TextBoxes {
    Box caption;
    Box shortcut;
};

// Caption and shortcut of record n painted in a 200 x 24 entry, their ink boxes apart (the
// caption in the left half, the shortcut in the right).
TextBoxes paintText(TestMenuHost& host, int n, win::UINT state,
                    win::UINT action = win::ODA_DRAWENTIRE) {
    // The background must be kMenuGrey, because the boxes below treat every other colour as ink.
    TinyBitmap bitmap(204, 24, kMenuGrey); // room for a shadow beyond R
    paintEntry(host, bitmap, n, {0, 0, 200, 24}, state, action);
    return {inkBox(bitmap, {0, 0, 100, 24}, notColour(kMenuGrey)),
            inkBox(bitmap, {100, 0, 204, 24}, notColour(kMenuGrey))};
}

TEST_F(DrawItemTest, DisabledTextIsGreyOverALightShadow) {
    host.state().currentMenuKind = 1;
    entry(43, "&Wide", "Ctrl+W");
    const TextBoxes plain = paintText(host, 43, 0);
    ASSERT_FALSE(plain.caption.empty());
    ASSERT_FALSE(plain.shortcut.empty());
    // The small geometry's textLeft is 23; the glyph's own side bearing may push the ink further
    // right, hence a lower bound.
    EXPECT_GE(plain.caption.left, 23);    // beside the 16-pixel icon cell
    // The entry's last column is 199, so the bound leaves a few columns for the space a glyph
    // keeps on its right.
    EXPECT_GE(plain.shortcut.right, 196); // right-aligned
    const TextBoxes grey = paintText(host, 43, win::ODS_GRAYED);
    // The caption at its place with the shadow one pixel right and down; the popup's shortcut
    // one pixel up-left of its place, its shadow one right and down.
    const Box& c = plain.caption;
    const Box& s = plain.shortcut;
    // The grey caption covers the plain one's place and the shadow adds one column and one row, so
    // only right and bottom grow.
    EXPECT_EQ(grey.caption, (Box{c.left, c.top, c.right + 1, c.bottom + 1}));
    EXPECT_EQ(grey.shortcut, (Box{s.left - 1, s.top - 1, s.right + 1, s.bottom + 1}));
    // Selection changes of a disabled entry draw no text.
    const TextBoxes none =
        paintText(host, 43, win::ODS_GRAYED | win::ODS_SELECTED, win::ODA_SELECT);
    // paintEntryText returns before drawing when a disabled entry gets a selection-only request,
    // even though the selected flag is set.
    EXPECT_TRUE(none.caption.empty());
    EXPECT_TRUE(none.shortcut.empty());
}

// In the bar the grey shortcut is not shifted, unlike in a popup where it moves by -1 in both
// directions, so its box grows only by the shadow at the right and bottom.
TEST_F(DrawItemTest, ADisabledBarEntrysShortcutKeepsItsPlace) {
    MenuItemRecord& r = entry(44, "&Wide", "F1");
    r.menuTopLevel = true;
    const TextBoxes plain = paintText(host, 44, 0);
    const TextBoxes grey = paintText(host, 44, win::ODS_GRAYED);
    const Box& s = plain.shortcut;
    EXPECT_EQ(grey.shortcut, (Box{s.left, s.top, s.right + 1, s.bottom + 1}));
    // A bar entry without icon has its caption centred.
    EXPECT_NEAR((plain.caption.left + plain.caption.right) / 2, 100, 25);
    // paintText cuts the caption's box at column 100, which a centred caption straddles. Its
    // measured middle therefore lies left of 100, which the tolerance above allows for, while a
    // left-aligned caption would start near column 0 and fail here.
    EXPECT_GT(plain.caption.left, 60);
}

TEST_F(DrawItemTest, ThePopupsTextStartsBesideItsIconCell) {
    entry(45, "Wide");
    host.state().currentMenuKind = 1;
    const Box small = paintText(host, 45, 0).caption;
    host.state().currentMenuKind = 2;
    const Box large = paintText(host, 45, 0).caption;
    // Both boxes include the same side bearing of the first glyph, so the difference leaves just
    // the two textLeft values, 42 and 23.
    EXPECT_EQ(large.left - small.left, 42 - 23);
}

// Paints the same bar entry unselected and selected into separate bitmaps, so that the pressed
// look can be checked as a difference: a sunken edge around it and a caption moved by one pixel.
TEST_F(DrawItemTest, ASelectedBarEntryLooksPressed) {
    MenuItemRecord& r = entry(46, "File");
    r.menuTopLevel = true;
    const int L = 2, T = 1, R = 62, B = 21;
    TinyBitmap up(64, 24, kMenuGrey);
    paintEntry(host, up, 46, {L, T, R, B}, 0);
    TinyBitmap down(64, 24, kMenuGrey);
    paintEntry(host, down, 46, {L, T, R, B}, win::ODS_SELECTED);
    // The sunken edge: shadow at the top and left, white at the bottom and right.
    EXPECT_EQ(down.at(20, T), kShadow);
    EXPECT_EQ(down.at(L, 10), kShadow);
    EXPECT_EQ(down.at(20, B - 1), kWhite);
    EXPECT_EQ(down.at(R - 1, 10), kWhite);
    // The caption moves by one pixel right and down, in the entry's own colour.
    const win::RECT inside{L + 1, T + 1, R - 1, B - 1};
    // The inner rectangle leaves out the one-pixel edge, so the ink found is the caption's alone;
    // paintPressed fills its face with the menu colour, which does not count as ink.
    const Box before = inkBox(up, inside, notColour(kMenuGrey));
    const Box after = inkBox(down, inside, notColour(kMenuGrey));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(after, (Box{before.left + 1, before.top + 1, before.right + 1, before.bottom + 1}));
    // The edge's white bottom row has 60 pixels and its white right column 20, with the corner
    // shared: 60 + 20 - 1 = 79. Any further white would mean that the caption had taken the
    // highlight's text colour.
    EXPECT_EQ(countColour(down, kWhite) - countColour(up, kWhite), (R - L) + (B - T) - 1);
}

// The disabled state wins over the selected one: the two pixels probed lie on the top and left
// sides, which are shadow-coloured for an enabled selected entry.
TEST_F(DrawItemTest, ADisabledBarEntryGetsNoPressedEdge) {
    MenuItemRecord& r = entry(47, "File");
    r.menuTopLevel = true;
    TinyBitmap bitmap(64, 24, kMenuGrey);
    paintEntry(host, bitmap, 47, {2, 1, 62, 21}, win::ODS_SELECTED | win::ODS_GRAYED);
    EXPECT_EQ(bitmap.at(20, 1), kMenuGrey);
    EXPECT_EQ(bitmap.at(2, 10), kMenuGrey);
}

// The glyph box is the tick's place in its 32-pixel picture plus the offset from checkMarkAt. The
// small tick's columns 12 to 20 and rows 11 to 17, moved by (-6, -4), give {6, 7, 14, 13}; the
// large tick's 6 to 26 and 7 to 24, moved by (2, 1), give {8, 8, 28, 25}.
struct CheckCase {
    const char* name;
    int16_t kind;
    int height;
    Box glyph; // the tick with its outline, from (L, T)
    int cellRight;
};

TEST_F(DrawItemTest, CheckedEntriesShowTheModulesCheckMark) {
    const CheckCase cases[] = {
        {"16-pixel menu: icon 1 at (L-6, T-4)", 1, 20, {6, 7, 14, 13}, 19},
        {"32-pixel menu: icon 2 at (L+2, T+1)", 2, 35, {8, 8, 28, 25}, 35},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int L = 10, T = 6;
        TinyBitmap bitmap(120, 50, kMenuGrey);
        host.state().currentMenuKind = c.kind;
        MenuItemRecord& r = entry(48, "");
        r.menuChecked = true;
        // The marker makes paintEntryIcon draw nothing, so the tick is the only picture in the
        // cell.
        r.menuIcon = kCheckedIcon;
        paintEntry(host, bitmap, 48, {L, T, L + 100, T + c.height}, win::ODS_CHECKED);
        // The sunken cell.
        EXPECT_EQ(bitmap.at(L + 1, T + 5), kShadow);
        EXPECT_EQ(bitmap.at(L + c.cellRight, T + 5), kWhite);
        // The bounds leave out the cell's own edge, which would otherwise count as ink and stretch
        // the tick's box to the whole cell.
        const win::RECT inside{L + 2, T + 1, L + c.cellRight, T + c.height - 1};
        Box glyph = inkBox(bitmap, inside, notColour(kMenuGrey));
        glyph = {glyph.left - L, glyph.top - T, glyph.right - L, glyph.bottom - T};
        EXPECT_EQ(glyph, c.glyph);
        // Dark ink inside a white outline.
        EXPECT_GT(countColour(bitmap, win::RGB(0x20, 0x20, 0x20)), 0);
        EXPECT_GT(countColour(bitmap, kWhite), c.height - 1);
    }
}

// A disabled check mark goes through the same emboss as a disabled icon: its dark ink disappears,
// and the shape remains in the shadow colour with a light copy beside it.
TEST_F(DrawItemTest, AGreyedCheckedEntryShowsItsCheckMarkEmbossed) {
    host.state().currentMenuKind = 2;
    MenuItemRecord& r = entry(56, "");
    r.menuChecked = true;
    r.menuIcon = kCheckedIcon;
    TinyBitmap bitmap(120, 40, kMenuGrey);
    paintEntry(host, bitmap, 56, {0, 0, 120, 35}, win::ODS_CHECKED | win::ODS_GRAYED);
    // Staying inside the cell's edge matters here, because that edge uses the same shadow and
    // white as the embossed tick.
    const win::RECT inside{2, 1, 35, 34};
    EXPECT_EQ(inkBox(bitmap, inside, isColour(win::RGB(0x20, 0x20, 0x20))), Box{});
    // The tick's shape in the shadow colour, its light copy one pixel right and down.
    const Box shadow = inkBox(bitmap, inside, isColour(kShadow));
    const Box light = inkBox(bitmap, inside, isColour(kWhite));
    ASSERT_FALSE(shadow.empty());
    EXPECT_GE(shadow.left, 8); // within the tick's place (icon 2 at L+2, T+1)
    EXPECT_GE(shadow.top, 8);
    EXPECT_LE(shadow.right, 28);
    EXPECT_LE(shadow.bottom, 25);
    EXPECT_GT(shadow.right - shadow.left, 12);
    // Only the right and bottom sides are compared, where the light copy sticks out by one pixel;
    // elsewhere the two shapes overlap and a pixel can show just one of them.
    EXPECT_EQ(light.right, shadow.right + 1);
    EXPECT_EQ(light.bottom, shadow.bottom + 1);
}

// Painting copies the request's ODS_CHECKED state into the record before it draws: without the
// flag a checked record loses menuChecked and its marker icon, and with it both come back.
TEST_F(DrawItemTest, TheMenuEntrysCheckStateRulesTheRecord) {
    host.state().currentMenuKind = 1;
    MenuItemRecord& r = entry(49, "");
    r.menuChecked = true;
    r.menuIcon = kCheckedIcon;
    TinyBitmap bitmap(60, 20, kMenuGrey);
    paintEntry(host, bitmap, 49, {0, 0, 60, 20}, 0);
    EXPECT_FALSE(host.items().at(49)->menuChecked);
    EXPECT_EQ(host.items().at(49)->menuIcon, kNoIcon);
    EXPECT_EQ(bitmap.at(1, 5), kMenuGrey); // no sunken cell
    // This paint starts from the record as the first one left it, unchecked and without an icon,
    // so the flag alone has to restore both.
    paintEntry(host, bitmap, 49, {0, 0, 60, 20}, win::ODS_CHECKED);
    EXPECT_TRUE(host.items().at(49)->menuChecked);
    EXPECT_EQ(host.items().at(49)->menuIcon, kCheckedIcon);
}

TEST_F(DrawItemTest, TextTakesTheEntrysColourAndTheHighlightsWhenSelected) {
    host.state().currentMenuKind = 1;
    // A colour value keeps red in its lowest byte, so 0x0000FF is the same red as kRed.
    entry(50, "HHHH").menuColor = 0x0000FF; // red
    TinyBitmap plain(100, 20, kMenuGrey);
    paintEntry(host, plain, 50, {0, 0, 100, 20}, 0);
    EXPECT_GT(countColour(plain, kRed), 0);
    EXPECT_EQ(countColour(plain, kBlack), 0);
    // A fresh bitmap is needed, as the red text of the first paint would still be counted in the
    // old one.
    TinyBitmap selected(100, 20, kMenuGrey);
    paintEntry(host, selected, 50, {0, 0, 100, 20}, win::ODS_SELECTED);
    EXPECT_EQ(countColour(selected, kRed), 0);
    EXPECT_GT(countColour(selected, kWhite), 0);
}

TEST_F(DrawItemTest, TheDarkSchemeKeepsDarkEntryColoursReadable) {
    // The scheme has to change before the colours below are read and the entries are painted,
    // since both depend on the current one.
    win::setColorScheme(win::ColorScheme::Dark);
    const win::COLORREF darkMenu = win::GetSysColor(win::COLOR_MENU);
    const win::COLORREF menuText = win::GetSysColor(win::COLOR_MENUTEXT);
    host.state().currentMenuKind = 1;
    entry(51, "HHHH").menuColor = 0; // black: the default of a saved entry
    TinyBitmap black(100, 20, darkMenu);
    paintEntry(host, black, 51, {0, 0, 100, 20}, 0);
    // Black would vanish on a dark menu, so painting is expected to use the scheme's menu text
    // colour in its place, while a bright colour such as the yellow below is kept.
    EXPECT_EQ(countColour(black, kBlack), 0);
    EXPECT_GT(countColour(black, menuText), 0);
    entry(52, "HHHH").menuColor = 0x00FFFF; // yellow stays yellow
    TinyBitmap yellow(100, 20, darkMenu);
    paintEntry(host, yellow, 52, {0, 0, 100, 20}, 0);
    EXPECT_GT(countColour(yellow, win::RGB(255, 255, 0)), 0);
    // Disabled text: the grey over a dim shadow, not a white one.
    entry(53, "HHHH");
    TinyBitmap grey(100, 20, darkMenu);
    paintEntry(host, grey, 53, {0, 0, 100, 20}, win::ODS_GRAYED);
    // The classic light shadow would outshine the grey text on a dark background, so no white
    // pixel may appear.
    EXPECT_EQ(countColour(grey, kWhite), 0);
    EXPECT_GT(countColour(grey, win::GetSysColor(win::COLOR_GRAYTEXT)), 0);
}

TEST_F(DrawItemTest, BoldAndItalicChangeTheFont) {
    host.state().currentMenuKind = 1;
    // Paints the same caption in one style and returns two measures: the number of ink pixels, and
    // how far the top row's leftmost ink lies to the right of the bottom row's.
    auto paint = [&](bool bold, bool italic) {
        MenuItemRecord& r = entry(54, "IIII");
        r.menuBold = bold;
        r.menuItalic = italic;
        TinyBitmap bitmap(100, 20, kMenuGrey);
        paintEntry(host, bitmap, 54, {0, 0, 100, 20}, 0);
        const Box all = inkBox(bitmap, {0, 0, 100, 20}, notColour(kMenuGrey));
        // The stems' leftmost ink on their top and bottom rows.
        const Box top = inkBox(bitmap, {0, all.top, 100, all.top + 1}, notColour(kMenuGrey));
        // The box's bottom is the last row with ink, so the rectangle from there to one below it
        // covers exactly that row.
        const Box bottom =
            inkBox(bitmap, {0, all.bottom, 100, all.bottom + 1}, notColour(kMenuGrey));
        // Ink is what remains of the 100 * 20 = 2000 pixels after the background. An upright stem
        // starts in the same column at top and bottom, giving 0; a slanted one starts further
        // right at the top, giving a positive number.
        return std::tuple{100 * 20 - countColour(bitmap, kMenuGrey), top.left - bottom.left};
    };
    const auto [normalInk, normalSlant] = paint(false, false);
    const auto [boldInk, boldSlant] = paint(true, false);
    const auto [italicInk, italicSlant] = paint(false, true);
    EXPECT_GT(boldInk, normalInk);
    EXPECT_EQ(normalSlant, 0);
    EXPECT_GT(italicSlant, 0);
}

// Follows the side effects of painting: every paint of a record notes it as the last drawn and
// records a text height, which measureMenuItem later uses, but only a selected entry raises
// MenuHelp and makes its menu the current one.
TEST_F(DrawItemTest, PaintingASelectedEntryReportsItsHelp) {
    host.state().currentMenuKind = 1;
    MenuItemRecord& r = entry(55, "Open");
    r.menuSelection = "Opens a file";
    r.ownerMenu = 3;
    r.menuCommandNum = 2;
    r.menuId = 55;
    TinyBitmap bitmap(100, 20, kMenuGrey);
    paintEntry(host, bitmap, 55, {0, 0, 100, 20}, 0);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(shared().lastDrawnItem, 55);
    EXPECT_GE(host.state().itemHeight, 10);
    paintEntry(host, bitmap, 55, {0, 0, 100, 20}, win::ODS_SELECTED);
    // The arguments are the record's ownerMenu, menuCommandNum, menuId and menuSelection, in that
    // order. Comparing the whole list also proves that the event was raised just once.
    EXPECT_EQ(host.events, (Events{"MenuHelp(3,2,55,Opens a file)"}));
    EXPECT_EQ(host.state().currentMenuIndex, 3);
    // A request for a record outside the table paints nothing.
    TinyBitmap untouched(100, 20, kMenuGrey);
    paintEntry(host, untouched, 5000, {0, 0, 100, 20}, win::ODS_SELECTED);
    // All 2000 pixels must still be background, so not even the highlight may be drawn for a
    // missing record.
    EXPECT_EQ(countColour(untouched, kMenuGrey), 100 * 20);
}

} // namespace
} // namespace menus::testing
