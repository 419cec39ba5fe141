// testcard [--png FILE] [--jpeg FILE] [--icons FILE]: draws the drawing layer's test card.
// With --png (or without a screen) the card is drawn headless and saved as a PNG; otherwise it
// is shown in a window until the window is closed.

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "tools/testcard/TestCard.h"

#include <cstring>
#include <iostream>
#include <string>

#ifdef FORMWORK_TESTCARD_SHELL
#include "platform/shell/IconPaths.h"
#include "platform/shell/ShellIcons.h"
#endif

namespace {

struct Arguments {
    std::string png;
    std::string jpeg;
    std::string icons;
    bool ok = true;
};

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
    std::vector<win::HICON> icons;
#ifdef FORMWORK_TESTCARD_SHELL
    std::string path =
        file.empty() ? (win::builtIconDirectory() / win::kSystemIconLibrary).string() : file;
    win::HICON large[10] = {};
    win::UINT n = win::ExtractIconExA(path, 0, large, nullptr, 10);
    icons.assign(large, large + n);
#else
    static_cast<void>(file);
#endif
    return icons;
}

int showInWindow(display::Display& d, display::SurfaceId id) {
    d.show(id, true);
    win::SIZE size = testcard::cardSize();
    d.present(id, {0, 0, size.cx, size.cy});
    display::InputEvent e;
    while (true) {
        if (!d.waitEvent(e, 500)) {
            continue;
        }
        if (e.type == display::EventType::Close || e.type == display::EventType::Quit ||
            (e.type == display::EventType::KeyDown && e.key == 0x1B)) {
            return 0;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Arguments args = parse(argc, argv);
    if (!args.ok) {
        std::cerr << "usage: testcard [--png FILE] [--jpeg FILE] [--icons FILE]\n";
        return 2;
    }
    if (!args.png.empty()) {
        display::setCurrent(display::createHeadless());
    }
    display::Display& d = display::current();
    win::SIZE size = testcard::cardSize();
    display::SurfaceId id = d.createSurface({40, 40, 40 + size.cx, 40 + size.cy}, "Test card");
    win::HDC dc = d.createDC(id);
    testcard::Options options;
    options.jpegPath = args.jpeg;
    options.library = libraryIcons(args.icons);
    testcard::draw(dc, options);
    win::DeleteDC(dc);
    for (win::HICON icon : options.library) {
        win::DestroyIcon(icon);
    }
    if (std::strcmp(d.name(), "headless") == 0) {
        std::string out = args.png.empty() ? "testcard.png" : args.png;
        if (!d.savePng(id, out)) {
            std::cerr << "testcard: cannot write " << out << "\n";
            return 1;
        }
        std::cout << out << "\n";
        return 0;
    }
    return showInWindow(d, id);
}
