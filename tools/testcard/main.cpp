// testcard [--png FILE] [--jpeg FILE] [--icons FILE]: draws the drawing layer's test card.
// With --png (or without a screen) the card is drawn headless and saved as a PNG; otherwise it
// is shown in a window until the window is closed.

#include "platform/display/Display.h"
#include "platform/display/KeyCodes.h"
#include "platform/gdi/Gdi.h"
#include "tools/testcard/TestCard.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#ifdef FORMWORK_TESTCARD_SHELL
#include "platform/shell/IconPaths.h"
#include "platform/shell/ShellIcons.h"
#endif

namespace {

// An empty string means the option was not given. ok turns false on an argument parse cannot use,
// and main then prints the usage and returns 2.
struct Arguments {
    std::string png;
    std::string jpeg;
    std::string icons;
    bool ok = true;
};

// Each option takes the argument after it, whatever that looks like: "--png --jpeg" sets png to
// "--jpeg". An option at the end with no value falls into the last branch and clears ok.
Arguments parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--png" && hasValue) {
            a.png = argv[++i];
        } else if (arg == "--jpeg" && hasValue) {
            a.jpeg = argv[++i];
        } else if (arg == "--icons" && hasValue) {
            a.icons = argv[++i];
        } else {
            a.ok = false;
        }
    }
    return a;
}

// Icons of the suite's icon library (or the file given), 32 pixels, when the shell is built.
std::vector<win::HICON> libraryIcons(const std::string& file) {
    // Stays empty in a build without the shell. The caller owns the handles and has to destroy
    // them, as main does after drawing.
    std::vector<win::HICON> icons;
#ifdef FORMWORK_TESTCARD_SHELL
    std::string path =
        file.empty() ? (win::builtIconDirectory() / win::kSystemIconLibrary).string() : file;
    // Takes at most ten large icons, from index 0 on; the null argument asks for no small ones.
    win::HICON large[10] = {};
    win::UINT n = win::ExtractIconExA(path, 0, large, nullptr, 10);
    icons.assign(large, large + n);
#else
    static_cast<void>(file);
#endif
    return icons;
}

// The window shows as much of the card as fits on the screen; the wheel and the cursor keys
// scroll over the rest.
class CardView {
public:
    // Both arguments are kept as references, so the display and the card must outlive the view.
    CardView(display::Display& d, const gdi::Pixmap& card) : d_(d), card_(card) {
        win::SIZE screen = d.screenSize();
        int margin = 40;
        // The screen less 40 pixels on each side, with a floor of 64, then cut to the card's size.
        // A card of 860 by 640 gets a view of 720 by 520 at 40, 40 on an 800 by 600 screen, and is
        // shown whole at 82, 64 on 1024 by 768.
        view_ = {std::min(card.width(), std::max(64, screen.cx - 2 * margin)),
                 std::min(card.height(), std::max(64, screen.cy - 2 * margin))};
        int left = std::max(0, (screen.cx - view_.cx) / 2);
        int top = std::max(0, (screen.cy - view_.cy) / 2);
        id_ = d.createSurface({left, top, left + view_.cx, top + view_.cy}, "Test card");
    }
    ~CardView() { d_.destroySurface(id_); }
    // The destructor destroys the surface, so a copy would destroy the same id twice.
    CardView(const CardView&) = delete;
    CardView& operator=(const CardView&) = delete;

    bool ok() const { return id_ != 0; }

    int run() {
        d_.show(id_, true);
        d_.focus(id_);
        scrollTo(0, 0);
        display::InputEvent e;
        while (true) {
            // A wait can end without an event; e is then left alone and the loop waits again.
            if (!d_.waitEvent(e, 500)) {
                continue;
            }
            if (e.type == display::EventType::Close || e.type == display::EventType::Quit ||
                (e.type == display::EventType::KeyDown && e.key == win::VK_ESCAPE)) {
                return 0;
            }
            onInput(e);
        }
    }

private:
    void onInput(const display::InputEvent& e) {
        int step = 40;
        // Positive wheel values move towards the top of the card: 1 takes 40 off y_.
        if (e.type == display::EventType::MouseWheel) {
            scrollTo(x_, y_ - e.wheel * step);
        } else if (e.type == display::EventType::KeyDown) {
            int dx = e.key == win::VK_LEFT ? -step : e.key == win::VK_RIGHT ? step : 0;
            // Page up and page down move by the full view height. For a key not listed both steps
            // are 0, and the view is just redrawn in place.
            int dy = e.key == win::VK_UP      ? -step
                     : e.key == win::VK_DOWN  ? step
                     : e.key == win::VK_PRIOR ? -view_.cy
                     : e.key == win::VK_NEXT  ? view_.cy
                                              : 0;
            scrollTo(x_ + dx, y_ + dy);
        }
    }

    // Pulls the target back to where the view stays inside the card, so callers need not check the
    // edges. With a card 860 wide and a view 720 wide, x_ ends between 0 and 140.
    void scrollTo(int x, int y) {
        // std::clamp needs an upper bound not below the lower one; it holds because the
        // constructor never makes the view larger than the card.
        x_ = std::clamp(x, 0, card_.width() - view_.cx);
        y_ = std::clamp(y, 0, card_.height() - view_.cy);
        auto pixels = d_.pixels(id_);
        // Bounded by the surface's own pixmap as well, so that nothing is written past it if it is
        // smaller than view_.
        for (int row = 0; row < view_.cy && row < pixels->height(); ++row) {
            std::copy_n(card_.row(y_ + row) + x_, std::min(view_.cx, pixels->width()),
                        pixels->row(row));
        }
        d_.present(id_, {0, 0, view_.cx, view_.cy});
    }

    display::Display& d_;
    const gdi::Pixmap& card_;
    win::SIZE view_;
    display::SurfaceId id_ = 0;
    int x_ = 0;
    int y_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    Arguments args = parse(argc, argv);
    if (!args.ok) {
        std::cerr << "usage: testcard [--png FILE] [--jpeg FILE] [--icons FILE]\n";
        return 2;
    }
    // The headless display has to be set before current() is first asked for, or the card would be
    // drawn on another one.
    if (!args.png.empty()) {
        display::setCurrent(display::createHeadless());
    }
    display::Display& d = display::current();
    win::SIZE size = testcard::cardSize();
    // Drawn off the screen at its full size: the window shows the part that fits.
    display::SurfaceId id = d.createSurface({0, 0, size.cx, size.cy}, "Test card");
    win::HDC dc = d.createDC(id);
    testcard::Options options;
    options.jpegPath = args.jpeg;
    options.library = libraryIcons(args.icons);
    testcard::draw(dc, options);
    win::DeleteDC(dc);
    // The card is already drawn, so the icons are no longer needed; the handles in options.library
    // must not be used from here on.
    for (win::HICON icon : options.library) {
        win::DestroyIcon(icon);
    }
    // Asks the display and not args.png, because the current display can be headless without the
    // option; the card then goes to testcard.png in the working directory.
    if (std::strcmp(d.name(), "headless") == 0) {
        std::string out = args.png.empty() ? "testcard.png" : args.png;
        if (!d.savePng(id, out)) {
            std::cerr << "testcard: cannot write " << out << "\n";
            return 1;
        }
        std::cout << out << "\n";
        return 0;
    }
    // A copy, because the surface that holds the pixels is destroyed next. card is declared before
    // view and so outlives the reference that view keeps.
    gdi::Pixmap card = *d.pixels(id);
    d.destroySurface(id);
    CardView view(d, card);
    return view.ok() ? view.run() : 1;
}
