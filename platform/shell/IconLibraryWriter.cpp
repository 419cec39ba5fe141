/*
 * Builds a DLL image in memory from encoded pictures. writeIconLibrary makes one group resource
 * per icon, lets resourceSection lay out pictures and groups as a resource tree, and puts headers
 * in front, whose sizes depend on the finished section. Picture ids are not stored anywhere in
 * between: groupData and resourceSection both count them from 1 in the order the pictures were
 * added, and must keep doing so alike.
 */
#include "platform/shell/IconLibraryWriter.h"

#include "platform/shell/PeIconReader.h"

#include <stdexcept>

namespace win::shell {

namespace {

constexpr uint32_t kFileAlignment = 0x200;
constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint32_t kResourceAddress = 0x1000;
// Room for all headers: the single section header ends at 0x160.
constexpr uint32_t kHeadersSize = 0x200;
constexpr uint32_t kPeOffset = 0x40;
constexpr uint32_t kLanguage = 0x409;

// A zero-filled buffer with little-endian writes at given offsets. A write does not enlarge it:
// put uses at, which throws past the end.
class Bytes {
public:
    explicit Bytes(size_t size = 0) : data_(size) {}
    size_t size() const { return data_.size(); }
    void put16(size_t at, uint32_t v) { put(at, v, 2); }
    void put32(size_t at, uint32_t v) { put(at, v, 4); }
    void append(const std::vector<uint8_t>& more) {
        data_.insert(data_.end(), more.begin(), more.end());
    }
    void padTo(size_t alignment) {
        data_.resize((data_.size() + alignment - 1) / alignment * alignment);
    }
    void grow(size_t size) { data_.resize(data_.size() + size); }
    std::vector<uint8_t> take() { return std::move(data_); }

private:
    void put(size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) {
            data_.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
        }
    }
    std::vector<uint8_t> data_;
};

uint32_t alignUp(uint32_t v, uint32_t a) {
    return (v + a - 1) / a * a;
}

// Builds the RT_GROUP_ICON data: a 6-byte header, then 14 bytes per picture that end with the
// picture's resource id. firstId must be the id resourceSection will give to the icon's first
// picture.
std::vector<uint8_t> groupData(const LibraryIcon& icon, uint32_t firstId) {
    Bytes g(6 + 14 * icon.pictures.size());
    g.put16(2, 1);
    g.put16(4, static_cast<uint32_t>(icon.pictures.size()));
    for (size_t i = 0; i < icon.pictures.size(); ++i) {
        const LibraryPicture& p = icon.pictures[i];
        const size_t at = 6 + 14 * i;
        // Width goes in the low byte and height in the next. A side of 256 is stored as 0, which
        // readGroup turns back into 256.
        g.put16(at, static_cast<uint32_t>(p.width & 0xFF) | static_cast<uint32_t>(p.height & 0xFF)
                                                                << 8);
        g.put16(at + 4, 1);
        g.put16(at + 6, static_cast<uint32_t>(p.bits));
        g.put32(at + 8, static_cast<uint32_t>(p.data.size()));
        g.put16(at + 12, firstId + static_cast<uint32_t>(i));
    }
    return g.take();
}

// One resource type's subtree: its name directory and one language directory per resource.
struct TypeLayout {
    uint32_t type = 0;
    // Not owned: the blobs must stay in place until resourceSection has copied them.
    std::vector<const std::vector<uint8_t>*> blobs;
    size_t nameDirectory = 0;
    size_t firstLanguageDirectory = 0;
    size_t firstDataEntry = 0;
};

void putDirectory(Bytes& s, size_t at, size_t entries) {
    s.put16(at + 14, static_cast<uint32_t>(entries));
}

std::vector<uint8_t> resourceSection(std::vector<TypeLayout>& types) {
    // Offsets are fixed before anything is written, level by level: root, name directories,
    // language directories (16 + 8 bytes each), data entries, then the blobs. One icon with two
    // pictures puts the name directories at 32 and 64, the language directories at 88 and 136, the
    // data entries at 160 and 192, and the first blob at 208.
    size_t at = 16 + 8 * types.size();
    for (TypeLayout& t : types) {
        t.nameDirectory = at;
        at += 16 + 8 * t.blobs.size();
    }
    for (TypeLayout& t : types) {
        t.firstLanguageDirectory = at;
        at += 24 * t.blobs.size();
    }
    for (TypeLayout& t : types) {
        t.firstDataEntry = at;
        at += 16 * t.blobs.size();
    }
    Bytes s(at);
    putDirectory(s, 0, types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        TypeLayout& t = types[i];
        s.put32(16 + 8 * i, t.type);
        // The high bit marks the target as a further directory; without it a reader would take the
        // offset for a data entry.
        s.put32(16 + 8 * i + 4, 0x80000000u | static_cast<uint32_t>(t.nameDirectory));
        putDirectory(s, t.nameDirectory, t.blobs.size());
        for (size_t j = 0; j < t.blobs.size(); ++j) {
            const size_t language = t.firstLanguageDirectory + 24 * j;
            const size_t entry = t.firstDataEntry + 16 * j;
            s.put32(t.nameDirectory + 16 + 8 * j, static_cast<uint32_t>(j + 1));
            s.put32(t.nameDirectory + 16 + 8 * j + 4,
                    0x80000000u | static_cast<uint32_t>(language));
            putDirectory(s, language, 1);
            s.put32(language + 16, kLanguage);
            s.put32(language + 20, static_cast<uint32_t>(entry));
            // Pads before the address is taken, since append puts the blob at the current end. A
            // data entry holds an image address, so the section's address is added, unlike in the
            // directory offsets.
            s.padTo(8);
            s.put32(entry, kResourceAddress + static_cast<uint32_t>(s.size()));
            s.put32(entry + 4, static_cast<uint32_t>(t.blobs[j]->size()));
            s.append(*t.blobs[j]);
        }
    }
    return s.take();
}

// Expects a zeroed buffer of at least kHeadersSize bytes; fields not set here stay 0. A
// resourceSize of 0x1234 gives a raw size of 0x1400 and an image size of 0x1000 + 0x2000 = 0x3000.
void putHeaders(Bytes& f, uint32_t resourceSize) {
    const uint32_t rawSize = alignUp(resourceSize, kFileAlignment);
    f.put16(0, 'M' | 'Z' << 8);
    f.put32(0x3C, kPeOffset);
    f.put32(kPeOffset, 0x00004550u);
    const size_t coff = kPeOffset + 4;
    f.put16(coff, 0x14C);       // i386
    f.put16(coff + 2, 1);       // one section
    f.put16(coff + 16, 0xE0);   // optional header size
    f.put16(coff + 18, 0x2102); // executable image, 32-bit machine, DLL
    const size_t opt = coff + 20;
    f.put16(opt, 0x10B);
    f.put32(opt + 8, rawSize);           // size of initialised data
    f.put32(opt + 20, kResourceAddress); // base of code
    f.put32(opt + 24, kResourceAddress); // base of data
    f.put32(opt + 28, 0x10000000u);      // image base
    f.put32(opt + 32, kSectionAlignment);
    f.put32(opt + 36, kFileAlignment);
    f.put16(opt + 40, 4); // operating system version 4.0
    f.put16(opt + 48, 4); // subsystem version 4.0
    f.put32(opt + 56, kResourceAddress + alignUp(resourceSize, kSectionAlignment)); // image size
    f.put32(opt + 60, kHeadersSize);
    f.put16(opt + 68, 2);        // graphical subsystem
    f.put32(opt + 72, 0x100000); // stack reserve
    f.put32(opt + 76, 0x1000);   // stack commit
    f.put32(opt + 80, 0x100000); // heap reserve
    f.put32(opt + 84, 0x1000);   // heap commit
    f.put32(opt + 92, 16);       // data directories
    f.put32(opt + 96 + 2 * 8, kResourceAddress);
    f.put32(opt + 96 + 2 * 8 + 4, resourceSize);
    const size_t section = opt + 0xE0;
    f.put32(section, '.' | 'r' << 8 | 's' << 16 | 'r' << 24);
    f.put16(section + 4, 'c');
    f.put32(section + 8, resourceSize);
    f.put32(section + 12, kResourceAddress);
    f.put32(section + 16, rawSize);
    f.put32(section + 20, kHeadersSize);
    f.put32(section + 36, 0x40000040u); // initialised data, readable
}

} // namespace

LibraryPicture encodeIconDib(const IconImage& image) {
    // Mask rows take one bit per pixel, rounded up to 4 bytes: a width of 48 gives 8 bytes.
    const size_t maskStride = ((static_cast<size_t>(image.width) + 31) / 32) * 4;
    const size_t colourBytes = static_cast<size_t>(image.width) * image.height * 4;
    Bytes b(40 + colourBytes + maskStride * image.height);
    b.put32(0, 40);
    b.put32(4, static_cast<uint32_t>(image.width));
    // The stated height counts colour rows and mask rows together.
    b.put32(8, static_cast<uint32_t>(image.height * 2));
    b.put16(12, 1);
    b.put16(14, 32);
    b.put32(20, static_cast<uint32_t>(colourBytes + maskStride * image.height));
    std::vector<uint8_t> out = b.take();
    for (int y = 0; y < image.height; ++y) {
        // Bitmap rows run from the bottom up, so the top image row is stored last.
        const size_t row = static_cast<size_t>(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.at(x, y);
            uint8_t* c = &out[40 + (row * image.width + x) * 4];
            c[0] = static_cast<uint8_t>(p);
            c[1] = static_cast<uint8_t>(p >> 8);
            c[2] = static_cast<uint8_t>(p >> 16);
            c[3] = static_cast<uint8_t>(p >> 24);
            // The leftmost pixel has the highest bit: x = 10 sets 0x20 in byte 1 of its mask row.
            if ((p >> 24) == 0) {
                out[40 + colourBytes + row * maskStride + x / 8] |=
                    static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return {image.width, image.height, 32, std::move(out)};
}

std::vector<uint8_t> writeIconLibrary(const std::vector<LibraryIcon>& icons) {
    std::vector<std::vector<uint8_t>> groups;
    TypeLayout pictures{RT_ICON, {}, 0, 0, 0};
    for (const LibraryIcon& icon : icons) {
        if (icon.pictures.empty()) {
            throw std::invalid_argument("an icon needs at least one picture");
        }
        // Must come before this icon's pictures are added: the current count plus 1 is its first
        // id. Icons of two and three pictures start at 1 and 3.
        groups.push_back(groupData(icon, static_cast<uint32_t>(pictures.blobs.size() + 1)));
        for (const LibraryPicture& p : icon.pictures) {
            pictures.blobs.push_back(&p.data);
        }
    }
    TypeLayout groupType{RT_GROUP_ICON, {}, 0, 0, 0};
    // Pointers are taken only once groups is complete, because growing it could move its elements.
    for (const auto& g : groups) {
        groupType.blobs.push_back(&g);
    }
    // The format wants numbered entries in ascending order, so RT_ICON comes before RT_GROUP_ICON.
    std::vector<TypeLayout> types{pictures, groupType};
    const std::vector<uint8_t> section = resourceSection(types);
    Bytes file(kHeadersSize);
    putHeaders(file, static_cast<uint32_t>(section.size()));
    file.append(section);
    // Brings the file's length up to the raw size stated in the section header.
    file.padTo(kFileAlignment);
    return file.take();
}

} // namespace win::shell
