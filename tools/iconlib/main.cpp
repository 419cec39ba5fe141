// iconlib: writes an icon library in the system's executable format from PNG pictures.
//
//   iconlib [--png] [--theme DIR] OUT.dll ITEM... [--list FILE]...
//
// ITEM is LABEL=16.png,32.png or an icon theme name (category/name) looked up under --theme.
// Icons are numbered in the order given. Pictures are stored as 32-bit bitmaps with alpha, or
// as the PNG streams themselves with --png; an SVG picture is drawn at 48 and 64 pixels.

#include "platform/shell/IconDecode.h"
#include "platform/shell/IconLibraryWriter.h"
#include "tools/iconlib/IconList.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace win::shell;

namespace {

struct Options {
    bool storePng = false;
    fs::path theme;
    fs::path output;
    std::vector<iconlib::IconSource> icons;
};

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pictures one file gives: a PNG its own, an SVG drawing one for each drawn size.
std::vector<LibraryPicture> pictures(const fs::path& path, bool storePng) {
    std::vector<uint8_t> bytes = readBytes(path);
    try {
        if (path.extension() == ".svg") {
            std::vector<LibraryPicture> drawn;
            for (int side : iconlib::kDrawnSides) {
                drawn.push_back(encodeIconDib(renderIconSvg(ByteView(bytes), side)));
            }
            return drawn;
        }
        const IconImage image = decodeIconPng(ByteView(bytes));
        if (storePng) {
            return {{image.width, image.height, 32, std::move(bytes)}};
        }
        return {encodeIconDib(image)};
    } catch (const IconFormatError& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

Options parse(int argc, char** argv) {
    Options o;
    struct Item {
        bool isList;
        std::string value;
    };
    std::vector<Item> items;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--png") {
            o.storePng = true;
        } else if (arg == "--theme" && hasValue) {
            o.theme = argv[++i];
        } else if (arg == "--list" && hasValue) {
            items.push_back({true, argv[++i]});
        } else if (o.output.empty()) {
            o.output = arg;
        } else {
            items.push_back({false, arg});
        }
    }
    // Items are resolved after all options, so --theme may come after the names that need it.
    for (const Item& item : items) {
        if (item.isList) {
            const auto listed = iconlib::readList(item.value, o.theme);
            o.icons.insert(o.icons.end(), listed.begin(), listed.end());
        } else {
            o.icons.push_back(iconlib::parseItem(item.value, fs::current_path(), o.theme));
        }
    }
    if (o.output.empty() || o.icons.empty()) {
        throw std::runtime_error(
            "usage: iconlib [--png] [--theme DIR] OUT.dll LABEL=16.png,32.png... [--list FILE]");
    }
    return o;
}

void writeAtomically(const fs::path& output, const std::vector<uint8_t>& bytes) {
    const fs::path partial = output.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    fs::rename(partial, output);
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options o = parse(argc, argv);
        std::vector<LibraryIcon> icons;
        for (const auto& source : o.icons) {
            LibraryIcon icon;
            for (const fs::path& path : source.pictures) {
                for (LibraryPicture& p : pictures(path, o.storePng)) {
                    icon.pictures.push_back(std::move(p));
                }
            }
            icons.push_back(std::move(icon));
        }
        writeAtomically(o.output, writeIconLibrary(icons));
        std::cout << o.output.string() << ": " << icons.size() << " icons\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "iconlib: " << e.what() << '\n';
        return 1;
    }
}
