// Writes the control's check-mark icons as the module's icon resources: an icon library image
// (the format the platform reads icons from) as a C++ byte array, compiled into the module.
//   menus_checkmarks OUT.cpp

#include "menus/draw/checkmarks/CheckMarkArt.h"
#include "platform/shell/IconLibraryWriter.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
        return 2;
    }
    std::vector<win::shell::LibraryIcon> icons;
    for (menus::CheckMark mark : {menus::CheckMark::Small, menus::CheckMark::Large}) {
        win::shell::LibraryIcon icon;
        for (int side : menus::kCheckMarkSides) {
            icon.pictures.push_back(win::shell::encodeIconDib(menus::drawCheckMark(mark, side)));
        }
        icons.push_back(std::move(icon));
    }
    const std::vector<uint8_t> image = win::shell::writeIconLibrary(icons);
    std::ofstream out(argv[1]);
    out << "// Written by menus_checkmarks from CheckMarkArt.cpp; do not edit.\n"
           "#include \"menus/draw/CheckMarks.h\"\n\n"
           "namespace menus {\n\nconst unsigned char kCheckMarkResources[] = {";
    for (size_t i = 0; i < image.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(image[i]) << ',';
    }
    out << "\n};\nconst unsigned long kCheckMarkResourcesSize = sizeof(kCheckMarkResources);\n\n"
           "} // namespace menus\n";
    return out ? 0 : 1;
}
