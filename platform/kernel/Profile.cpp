#include "platform/kernel/Profile.h"

#include "platform/kernel/HostFiles.h"
#include "platform/kernel/IniDocument.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <cstring>
#include <mutex>
#include <optional>

namespace win {

namespace {

namespace fs = std::filesystem;

bool isFullPath(std::string_view name) {
    return (name.size() >= 2 && name[1] == ':') || name.starts_with('\\') || name.starts_with('/');
}

// The host file a profile name stands for; nothing when the name cannot be a file.
std::optional<fs::path> profilePath(const char* fileName) {
    std::string name = fileName != nullptr ? fileName : "win.ini";
    if (name.empty()) {
        return std::nullopt;
    }
    try {
        return hostPath(isFullPath(name) ? name : windowsDirectory() + "\\" + name);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

kernel::IniDocument loadProfile(const char* fileName) {
    const auto path = profilePath(fileName);
    const auto text = path ? kernel::readHostFile(*path) : std::nullopt;
    return text ? kernel::IniDocument(*text) : kernel::IniDocument();
}

DWORD copyText(std::string_view text, char* buffer, DWORD size) {
    const auto n = static_cast<DWORD>(std::min<size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

// Names one after the other, each closed by a NUL, and one more NUL at the end. A list that
// does not fit is cut and still ends in two NULs; the count then is size - 2.
DWORD copyList(const std::vector<std::string>& names, char* buffer, DWORD size) {
    std::string all;
    for (const auto& name : names) {
        all += name;
        all += '\0';
    }
    if (all.size() + 1 <= size) {
        std::memcpy(buffer, all.data(), all.size());
        buffer[all.size()] = '\0';
        if (all.empty() && size >= 2) {
            buffer[1] = '\0';
        }
        return static_cast<DWORD>(all.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, all.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Leading blanks, an optional sign, then decimal digits or 0x and hex digits; anything after the
// number is ignored and text without one counts as 0. Wraps like the platform's 32-bit parse.
UINT parseProfileInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    unsigned base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    UINT value = 0;
    for (const char c : text) {
        const unsigned digit = (c >= '0' && c <= '9')   ? static_cast<unsigned>(c - '0')
                               : (c >= 'a' && c <= 'f') ? static_cast<unsigned>(c - 'a' + 10)
                               : (c >= 'A' && c <= 'F') ? static_cast<unsigned>(c - 'A' + 10)
                                                        : 99u;
        if (digit >= base) {
            break;
        }
        value = value * base + digit;
    }
    return negative ? 0u - value : value;
}

std::mutex& writeMutex() {
    static std::mutex m;
    return m;
}

} // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* fileName) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const auto profile = loadProfile(fileName);
    if (section == nullptr) {
        return copyList(profile.sectionNames(), buffer, size);
    }
    if (key == nullptr) {
        return copyList(profile.keyNames(section), buffer, size);
    }
    if (const auto value = profile.value(section, key)) {
        return copyText(*value, buffer, size);
    }
    return copyText(trimRight(defaultValue != nullptr ? defaultValue : ""), buffer, size);
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName) {
    if (section == nullptr) {
        // With everything null this asks to flush a cache, which this platform does not keep.
        return key == nullptr && value == nullptr ? 1 : 0;
    }
    const auto path = profilePath(fileName);
    if (!path) {
        return 0;
    }
    // Another program may change the same file at the same time: the whole change runs under
    // the folder's lock, so each reads what the other wrote.
    const std::lock_guard lock(writeMutex());
    const kernel::FolderLock folderLock(path->parent_path());
    const auto text = kernel::readHostFile(*path);
    if (!text && kernel::HostFileStamp::of(*path).exists) {
        return 0; // there but unreadable: rewriting it would lose its content
    }
    kernel::IniDocument profile = text ? kernel::IniDocument(*text) : kernel::IniDocument();
    if (key == nullptr) {
        if (!profile.deleteSection(section)) {
            return 1;
        }
    } else if (value == nullptr) {
        if (!profile.deleteKey(section, key)) {
            return 1;
        }
    } else {
        profile.setValue(section, key, value);
    }
    return kernel::replaceHostFile(*path, profile.text()) ? 1 : 0;
}

UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue,
                           const char* fileName) {
    if (section == nullptr || key == nullptr) {
        return static_cast<UINT>(defaultValue);
    }
    const auto value = loadProfile(fileName).value(section, key);
    if (!value || value->empty()) {
        return static_cast<UINT>(defaultValue);
    }
    return parseProfileInt(*value);
}

} // namespace win
