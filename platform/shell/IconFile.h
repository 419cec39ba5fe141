#pragma once
// A file that holds icons, read once: an .ico file (one icon) or an icon library in the system's
// executable format (one icon per RT_GROUP_ICON resource). Pictures are decoded on request.

#include "platform/shell/IconGroup.h"
#include "platform/shell/IconImage.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace win::shell {

// Icon files larger than this are not read at all.
inline constexpr uintmax_t kMaxIconFileBytes = 64u << 20;

class IconFile {
public:
    // Parses the bytes (taken over); raises IconFormatError when they are damaged. Data that
    // is neither an .ico file nor an executable holds no icons.
    explicit IconFile(std::vector<uint8_t> bytes);
    IconFile(IconFile&&) = default;
    IconFile& operator=(IconFile&&) = default;

    // Reads and parses a host file; nothing when it is missing, unreadable, too large or damaged.
    static std::optional<IconFile> open(const std::filesystem::path& hostPath);

    size_t count() const { return groups_.size(); }
    const std::vector<IconGroup>& groups() const { return groups_; }
    // The position of the group with this resource id, if any.
    std::optional<size_t> indexOfId(uint32_t id) const;

    // Icon number index at side x side pixels: the stored picture closest to that size (the
    // deepest of equal sizes; a larger one before a smaller one), scaled when it differs.
    // Nothing when the index is out of range or no picture of the icon decodes.
    std::optional<IconImage> picture(size_t index, int side) const;

private:
    std::vector<uint8_t> bytes_;
    std::vector<IconGroup> groups_;
};

} // namespace win::shell
