/*
 * Runs wildcard searches over one host folder at a time. A search reads the whole folder once,
 * keeps the matching names sorted in a table under a new handle, and hands back the first entry at
 * once. Later steps walk that stored list, so names created afterwards do not show up, while
 * attributes are looked up when an entry is delivered. The table is shared by all threads behind
 * one mutex. A search holds an open folder descriptor until FindClose, even after its last name
 * was returned, so each successful start needs its close.
 */
#include "platform/kernel/FindFile.h"

#include "platform/kernel/CaseFold.h"
#include "platform/kernel/FileTime.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/PlatformPath.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;
    unsigned char type = DT_UNKNOWN; // as the folder listing tells it
};

// Has no destructor that closes the descriptor: until the search is in the table, findFirstFile
// closes it on failure, and from then on FindClose does.
struct Search {
    int folder = -1; // descriptor of the folder, for stat relative to it
    kernel::FindDetail detail = kernel::FindDetail::Full;
    std::vector<Entry> entries;
    size_t next = 0;
};

struct Searches {
    std::mutex lock;
    std::map<uint32_t, Search> open;
    uint32_t lastHandle = 0;
};

// The table is built on first use, which the language makes safe between threads.
Searches& searches() {
    static Searches s;
    return s;
}

// "*" any run, "?" any one character; ASCII letters match without regard to case.
bool matches(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*" || pattern == "*") {
        return true;
    }
    // One pass with a single fallback point, the latest "*". For "a*bc" against "abbc" the star
    // first takes nothing, "b" matches, then "c" meets the second "b"; the star is widened to take
    // one "b" and the rest matches. Earlier stars need no second try, since the latest one can
    // absorb whatever they could.
    size_t p = 0;
    size_t n = 0;
    size_t starP = std::string_view::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || kernel::asciiLower(pattern[p]) == kernel::asciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which may stand for nothing, can be left over: "ab*"
    // matches "ab", "ab?" does not.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

struct Split {
    std::string folder; // platform text, with its trailing separator; empty: current folder
    std::string pattern;
};

// Cuts after the last separator of either kind: "C:\DATA\*.txt" gives "C:\DATA\" and "*.txt".
// Without a separator a drive prefix still counts as the folder, so "C:*.txt" gives "C:" and
// "*.txt". Text that ends in a separator leaves the pattern empty, which findFirstFile refuses.
Split split(const std::string& text) {
    const size_t cut = text.find_last_of("\\/");
    if (cut == std::string::npos) {
        if (text.size() >= 2 && text[1] == ':') {
            return {text.substr(0, 2), text.substr(2)};
        }
        return {{}, text};
    }
    return {text.substr(0, cut + 1), text.substr(cut + 1)};
}

// Text that does not parse as a platform path is simply not a root; the error stays here.
bool isDriveRoot(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    try {
        const kernel::PlatformPath p = kernel::parsePlatformPath(folder);
        return p.kind == kernel::PlatformPath::Kind::Drive && p.components.empty();
    } catch (const RuntimeError&) {
        return false;
    }
}

// Turns the exceptions of path handling into an empty result, because the search functions report
// failure by return value.
std::optional<fs::path> hostFolder(const std::string& folder) {
    try {
        return folder.empty() ? fs::current_path() : hostPath(folder);
    } catch (const RuntimeError&) {
        return std::nullopt;
    } catch (const fs::filesystem_error&) {
        return std::nullopt;
    }
}

DWORD hiddenBit(std::string_view name) {
    return name.size() > 1 && name[0] == '.' && name != ".." ? FILE_ATTRIBUTE_HIDDEN : 0;
}

// Read-only follows the owner's write bit alone, not whether this process could write. The mode
// must come from a look through links, so a link to a folder counts as a folder.
DWORD attributesOf(uint32_t mode, std::string_view name) {
    DWORD a = S_ISDIR(mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if ((mode & S_IWUSR) == 0) {
        a |= FILE_ATTRIBUTE_READONLY;
    }
    return a | hiddenBit(name);
}

// Copies at most 259 bytes and writes no terminator: the caller must have reset the record first,
// so that the byte after the name is zero.
void copyName(const std::string& name, WIN32_FIND_DATAA* data) {
    const size_t n = std::min(name.size(), sizeof(data->cFileName) - 1);
    std::memcpy(data->cFileName, name.data(), n);
}

// Names only: the directory bit from the listing's own entry type. A link or an entry of a file
// system that does not tell its type is looked at (through the link, as a full entry is).
void fillName(const Search& s, const Entry& e, WIN32_FIND_DATAA* data) {
    *data = WIN32_FIND_DATAA{};
    copyName(e.name, data);
    bool folder = e.type == DT_DIR;
    if (e.type == DT_UNKNOWN || e.type == DT_LNK) {
        struct statx sx {};
        if (::statx(s.folder, e.name.c_str(), 0, STATX_TYPE, &sx) != 0) {
            data->dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE; // as a full entry that cannot be read
            return;
        }
        folder = S_ISDIR(sx.stx_mode);
    }
    data->dwFileAttributes =
        (folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE) | hiddenBit(e.name);
}

// The record is reset before anything is filled in, so nothing from the previous entry survives in
// a reused one. An entry that cannot be examined, such as a dangling link or a file deleted since
// the listing, is still reported, with its name and the archive bit.
void fill(const Search& s, const Entry& e, WIN32_FIND_DATAA* data) {
    if (s.detail == kernel::FindDetail::Names) {
        fillName(s, e, data);
        return;
    }
    const std::string& name = e.name;
    *data = WIN32_FIND_DATAA{};
    struct statx sx {};
    // The name is resolved against the open descriptor, so a change of the current folder between
    // two steps does not matter.
    const bool ok = ::statx(s.folder, name.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0;
    if (ok) {
        data->dwFileAttributes = attributesOf(sx.stx_mode, name);
        const uint64_t size = S_ISDIR(sx.stx_mode) ? 0 : sx.stx_size;
        // A 5 GiB file, 5368709120 bytes, becomes high 1 and low 1073741824.
        data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
        auto ft = [](const struct statx_timestamp& t) {
            return kernel::fileTimeOfUnix(t.tv_sec, t.tv_nsec);
        };
        data->ftLastWriteTime = ft(sx.stx_mtime);
        data->ftLastAccessTime = ft(sx.stx_atime);
        // Without a recorded birth time the last change of the contents stands in for it.
        data->ftCreationTime =
            (sx.stx_mask & STATX_BTIME) != 0 ? ft(sx.stx_btime) : ft(sx.stx_mtime);
    } else {
        data->dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    }
    copyName(name, data);
}

} // namespace

HFIND FindFirstFileA(const std::string& pattern, WIN32_FIND_DATAA* data) {
    return kernel::findFirstFile(pattern, data, kernel::FindDetail::Full);
}

HFIND kernel::findFirstFile(const std::string& pattern, WIN32_FIND_DATAA* data, FindDetail detail) {
    if (data == nullptr || pattern.empty()) {
        return INVALID_HANDLE_VALUE;
    }
    const Split parts = split(pattern);
    if (parts.pattern.empty()) {
        return INVALID_HANDLE_VALUE;
    }
    const std::optional<fs::path> folder = hostFolder(parts.folder);
    if (!folder) {
        return INVALID_HANDLE_VALUE;
    }
    Search s;
    s.detail = detail;
    s.folder = ::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.folder < 0) {
        return INVALID_HANDLE_VALUE;
    }
    const bool root = isDriveRoot(parts.folder);
    // fdopendir takes over the descriptor it is given and closedir closes it. The duplicate is
    // spent on the listing, and the original stays open for the statx calls of later steps.
    const int listing = ::dup(s.folder);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (dir == nullptr) {
        // A failed fdopendir does not take ownership, so the duplicate has to be closed here.
        if (listing >= 0) {
            ::close(listing);
        }
        ::close(s.folder);
        return INVALID_HANDLE_VALUE;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (root && (name == "." || name == "..")) {
            continue;
        }
        if (matches(parts.pattern, name)) {
            s.entries.push_back(Entry{std::string(name), e->d_type});
        }
    }
    ::closedir(dir);
    // Names come in order without regard to case, as the platform's file system keeps its
    // folders; a program that fills a sorted list from a search then appends at the end.
    std::sort(s.entries.begin(), s.entries.end(), [](const Entry& a, const Entry& b) {
        return kernel::compareAsciiNoCase(a.name, b.name) < 0;
    });
    if (s.entries.empty()) {
        ::close(s.folder);
        return INVALID_HANDLE_VALUE;
    }
    // The first entry is delivered before the search is in the table, so no lock is needed yet;
    // next starts at 1 so that FindNextFileA goes on with the second.
    fill(s, s.entries[0], data);
    s.next = 1;
    Searches& all = searches();
    std::lock_guard guard(all.lock);
    uint32_t handle = ++all.lastHandle;
    // After 0xFFFFFFFF the counter wraps to 0, which is the invalid handle, so that number is
    // skipped.
    if (handle == 0) {
        handle = ++all.lastHandle;
    }
    all.open.emplace(handle, std::move(s));
    return HFIND(handle);
}

BOOL FindNextFileA(HFIND search, WIN32_FIND_DATAA* data) {
    Searches& all = searches();
    // Held while the entry is filled too, so that a FindClose on another thread cannot remove the
    // search or close its folder midway.
    std::lock_guard guard(all.lock);
    auto it = all.open.find(search.value);
    if (data == nullptr || it == all.open.end() || it->second.next >= it->second.entries.size()) {
        return 0;
    }
    Search& s = it->second;
    fill(s, s.entries[s.next++], data);
    return 1;
}

// A handle that is unknown or already closed gives 0 and changes nothing.
BOOL FindClose(HFIND search) {
    Searches& all = searches();
    std::lock_guard guard(all.lock);
    auto it = all.open.find(search.value);
    if (it == all.open.end()) {
        return 0;
    }
    ::close(it->second.folder);
    all.open.erase(it);
    return 1;
}

size_t openFindCount() {
    Searches& all = searches();
    std::lock_guard guard(all.lock);
    return all.open.size();
}

} // namespace win
