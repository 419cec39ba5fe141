/*
 * Finds the icon resources in a PE file and pairs each icon group with its pictures. PeLayout
 * reads the headers and translates image addresses to file bytes; ResourceTree walks the type,
 * name and language directories on top of it, and readPeIconGroups joins the two kinds of resource
 * by picture id. Offsets inside the tree count from its start, while data entries hold image
 * addresses, so the two are looked up differently. Damage ends the whole read through fail; a
 * picture that a group names in vain is merely skipped.
 */
#include "platform/shell/PeIconReader.h"

#include <map>
#include <set>

namespace win::shell {

namespace {

constexpr size_t kSectionHeaderSize = 40;
constexpr size_t kMaxSections = 96;
// In a name field this bit marks a string name, in a target field a further directory.
constexpr uint32_t kSubdirectoryBit = 0x80000000u;

struct Section {
    uint32_t address = 0;
    uint32_t virtualSize = 0;
    uint32_t rawOffset = 0;
    uint32_t rawSize = 0;
};

// The parts of the headers that resources need: where the sections lie and where the resource
// directory starts.
class PeLayout {
public:
    explicit PeLayout(const ByteView& file) : file_(file) { readHeaders(); }

    uint32_t resourceAddress() const { return resourceAddress_; }

    // The file bytes that the image would hold at [address, address + length).
    ByteView mapped(uint32_t address, uint32_t length, const char* what) const {
        for (const Section& s : sections_) {
            // The virtual size may exceed the stored bytes or fall short of them, so the larger
            // one decides which section owns the address.
            const uint32_t span = std::max(s.virtualSize, s.rawSize);
            if (address >= s.address && address - s.address < span) {
                const uint32_t inSection = address - s.address;
                // Compares by subtraction, so that address + length cannot wrap. In a section at
                // 0x1000 with 0x400 stored bytes, address 0x1300 leaves 0x100, so a length of
                // 0x200 fails. An address in the part that has no stored bytes fails as well.
                if (inSection > s.rawSize || length > s.rawSize - inSection) {
                    fail(what, address);
                }
                return file_.slice(size_t{s.rawOffset} + inSection, length, what);
            }
        }
        fail(what, address);
    }

    // From address to the end of its section's stored bytes.
    ByteView mappedToSectionEnd(uint32_t address, const char* what) const {
        for (const Section& s : sections_) {
            if (address >= s.address && address - s.address < s.rawSize) {
                return mapped(address, s.rawSize - (address - s.address), what);
            }
        }
        fail(what, address);
    }

private:
    void readHeaders();
    void readSections(size_t tableOffset, size_t count);

    ByteView file_;
    std::vector<Section> sections_;
    uint32_t resourceAddress_ = 0;
};

void PeLayout::readHeaders() {
    const uint32_t pe = file_.u32(0x3C, "DOS header");
    if (file_.u32(pe, "PE signature") != 0x00004550u) {
        fail("PE signature", pe);
    }
    const size_t coff = size_t{pe} + 4;
    const uint16_t sectionCount = file_.u16(coff + 2, "PE header");
    const uint16_t optionalSize = file_.u16(coff + 16, "PE header");
    const size_t optional = coff + 20;
    const uint16_t magic = file_.u16(optional, "optional header");
    size_t directories = 0;
    // The magic tells a 32-bit from a 64-bit image, whose fixed fields take 96 or 112 bytes before
    // the data directories.
    if (magic == 0x10B) {
        directories = 96;
    } else if (magic == 0x20B) {
        directories = 112;
    } else {
        fail("optional header magic", optional);
    }
    const uint32_t directoryCount = file_.u32(optional + directories - 4, "optional header");
    if (sectionCount == 0 || sectionCount > kMaxSections) {
        fail("section count", coff + 2);
    }
    if (optionalSize < directories) {
        fail("optional header size", coff + 16);
    }
    // The section table follows the optional header at its stated size, which may be larger than
    // the fields read here.
    readSections(optional + optionalSize, sectionCount);
    // Directory 2 is the resource directory; a file with fewer directories has no resources.
    if (directoryCount > 2 && optionalSize >= directories + 3 * 8) {
        // With magic 0x10B this is offset 112 of the optional header. An address left at 0 tells
        // readPeIconGroups that there are no resources.
        resourceAddress_ = file_.u32(optional + directories + 2 * 8, "resource directory entry");
    }
}

void PeLayout::readSections(size_t tableOffset, size_t count) {
    file_.require(tableOffset, count * kSectionHeaderSize, "section table");
    for (size_t i = 0; i < count; ++i) {
        const size_t at = tableOffset + i * kSectionHeaderSize;
        // The struct's fields are in another order than the header's, hence the offsets 12, 8, 20,
        // 16.
        Section s{file_.u32(at + 12, "section header"), file_.u32(at + 8, "section header"),
                  file_.u32(at + 20, "section header"), file_.u32(at + 16, "section header")};
        // A section without stored bytes needs no valid offset.
        if (s.rawSize > 0) {
            file_.require(s.rawOffset, s.rawSize, "section data range");
        }
        sections_.push_back(s);
    }
}

struct DirectoryEntry {
    uint32_t id = 0; // 0 for a named entry
    uint32_t target = 0;
    bool isDirectory = false;
    size_t at = 0;
};

// Walks the three levels of the resource tree, refusing any directory seen twice.
class ResourceTree {
public:
    ResourceTree(const PeLayout& layout, ByteView tree) : layout_(layout), tree_(tree) {}

    std::vector<DirectoryEntry> directory(uint32_t offset) {
        // The set is shared by all calls, so each offset can be read once per tree. This stops
        // cycles, and also refuses two entries that share a directory.
        if (!visited_.insert(offset).second) {
            fail("resource directory loop", offset);
        }
        const uint16_t named = tree_.u16(offset + 12, "resource directory");
        const uint16_t numbered = tree_.u16(offset + 14, "resource directory");
        const size_t count = size_t{named} + numbered;
        tree_.require(size_t{offset} + 16, count * 8, "resource directory entries");
        std::vector<DirectoryEntry> entries;
        for (size_t i = 0; i < count; ++i) {
            const size_t at = size_t{offset} + 16 + i * 8;
            const uint32_t name = tree_.u32(at, "resource directory entry");
            const uint32_t target = tree_.u32(at + 4, "resource directory entry");
            // A named entry gets id 0. Clearing the bit keeps the target at or below 0x7FFFFFFF,
            // so adding 12 or 14 to it in directory cannot wrap.
            entries.push_back({(name & kSubdirectoryBit) ? 0 : name, target & ~kSubdirectoryBit,
                               (target & kSubdirectoryBit) != 0, at});
        }
        return entries;
    }

    // The data of a name-level entry: its first language's resource.
    ByteView resource(const DirectoryEntry& nameEntry) {
        // Works once per entry: a second call would meet the language directory in visited_ and
        // fail.
        if (!nameEntry.isDirectory) {
            fail("resource language directory", nameEntry.at);
        }
        const auto languages = directory(nameEntry.target);
        if (languages.empty()) {
            fail("resource language directory", nameEntry.target);
        }
        const DirectoryEntry& first = languages.front();
        if (first.isDirectory) {
            fail("resource data entry", first.at);
        }
        // This is an image address, not an offset in the tree, so PeLayout has to resolve it.
        const uint32_t address = tree_.u32(first.target, "resource data entry");
        const uint32_t size = tree_.u32(size_t{first.target} + 4, "resource data entry");
        return layout_.mapped(address, size, "resource data range");
    }

private:
    const PeLayout& layout_;
    ByteView tree_;
    std::set<uint32_t> visited_;
};

IconGroup readGroup(const ByteView& data, uint32_t id, const std::map<uint32_t, ByteView>& icons) {
    if (data.u16(0, "icon group header") != 0 || data.u16(2, "icon group header") != 1) {
        fail("icon group header", 0);
    }
    const uint16_t count = data.u16(4, "icon group count");
    data.require(6, count * size_t{14}, "icon group entries");
    IconGroup group{id, {}};
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 6 + i * 14;
        const auto found = icons.find(data.u16(at + 12, "icon group entry"));
        if (found == icons.end()) {
            continue; // a picture the group names but the file lacks is left out
        }
        const uint8_t w = data.u8(at, "icon group entry");
        const uint8_t h = data.u8(at + 1, "icon group entry");
        group.entries.push_back({w == 0 ? 256 : w, h == 0 ? 256 : h,
                                 data.u16(at + 6, "icon group entry"), found->second});
    }
    // Even a group left with no entries is returned, so the positions of later groups do not
    // shift.
    return group;
}

} // namespace

bool looksLikePe(const ByteView& file) {
    return file.size() >= 2 && file.u8(0, "DOS header") == 'M' && file.u8(1, "DOS header") == 'Z';
}

std::vector<IconGroup> readPeIconGroups(const ByteView& file) {
    if (!looksLikePe(file)) {
        fail("DOS header", 0);
    }
    // tree keeps a reference to layout, which therefore has to outlive it.
    const PeLayout layout(file);
    if (layout.resourceAddress() == 0) {
        return {};
    }
    ResourceTree tree(layout,
                      layout.mappedToSectionEnd(layout.resourceAddress(), "resource directory"));
    std::vector<DirectoryEntry> iconNames, groupNames;
    // The types may come in any order: names are gathered first, and groups are read only after
    // the pictures are in the map.
    for (const DirectoryEntry& type : tree.directory(0)) {
        if (type.id != RT_ICON && type.id != RT_GROUP_ICON) {
            continue;
        }
        if (!type.isDirectory) {
            fail("resource type directory", type.at);
        }
        (type.id == RT_ICON ? iconNames : groupNames) = tree.directory(type.target);
    }
    std::map<uint32_t, ByteView> icons;
    for (const DirectoryEntry& e : iconNames) {
        // emplace keeps the first picture when an id occurs twice.
        icons.emplace(e.id, tree.resource(e));
    }
    std::vector<IconGroup> groups;
    for (const DirectoryEntry& e : groupNames) {
        // Groups keep their directory order, and that position is the index IconFile::picture
        // takes.
        groups.push_back(readGroup(tree.resource(e), e.id, icons));
    }
    return groups;
}

} // namespace win::shell
