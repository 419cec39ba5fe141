/*
 * Keeps a file's bytes together with the icon groups parsed from them, and turns one group into a
 * picture of a wanted size. open reads the file and hands the bytes to the constructor, which
 * chooses the parser by how the data starts. picture ranks a group's entries with preference and
 * decodes them in that order until one succeeds.
 */
#include "platform/shell/IconFile.h"

#include "platform/shell/IconDecode.h"
#include "platform/shell/PeIconReader.h"

#include <algorithm>
#include <fstream>

namespace win::shell {

namespace {

// Lower is better: exact sizes first, then the nearest larger, then the nearest smaller;
// deeper pictures first among equal sizes.
std::tuple<int, int, int> preference(const IconEntry& e, int side) {
    // Only the width is compared. For side 32, a width of 64 gives kind 1 and a width of 24 gives
    // kind 2, so 64 wins although 24 is nearer.
    const int distance = e.width - side;
    const int kind = distance == 0 ? 0 : (distance > 0 ? 1 : 2);
    return {kind, std::abs(distance), -e.bits};
}

} // namespace

IconFile::IconFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    // The view is made over the member, after the move, because the groups' entries refer to these
    // bytes for as long as the object lives.
    const ByteView view(bytes_);
    if (looksLikeIco(view)) {
        groups_ = readIcoDirectory(view);
    } else if (looksLikePe(view)) {
        groups_ = readPeIconGroups(view);
    }
}

std::optional<IconFile> IconFile::open(const std::filesystem::path& hostPath) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(hostPath, ec);
    if (ec || size > kMaxIconFileBytes || !std::filesystem::is_regular_file(hostPath, ec)) {
        return std::nullopt;
    }
    std::ifstream in(hostPath, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A stream that failed to open fails here too, as does a file that has shrunk since its size
    // was taken.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    try {
        return IconFile(std::move(bytes));
    } catch (const IconFormatError&) {
        return std::nullopt;
    }
}

std::optional<size_t> IconFile::indexOfId(uint32_t id) const {
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<IconImage> IconFile::picture(size_t index, int side) const {
    if (index >= groups_.size()) {
        return std::nullopt;
    }
    std::vector<const IconEntry*> order;
    for (const IconEntry& e : groups_[index].entries) {
        order.push_back(&e);
    }
    // Stable, so pictures of equal rank keep their directory order.
    std::stable_sort(order.begin(), order.end(), [side](const IconEntry* a, const IconEntry* b) {
        return preference(*a, side) < preference(*b, side);
    });
    for (const IconEntry* e : order) {
        try {
            return scaleIcon(decodeIconPicture(e->data), side, side);
        } catch (const IconFormatError&) {
            // a damaged picture does not spoil its siblings
        }
    }
    return std::nullopt;
}

} // namespace win::shell
