/*
 * Maps platform paths such as C:\DATA\x.txt to host paths under one root folder, which is chosen
 * and created on first use. The root, the drive table and the stamp of drives.ini sit in one
 * process-wide state behind a mutex. Calls that need them go through prepareLocked, which sets
 * everything up once and afterwards reloads the table when the file's stamp changes. setSuiteRoot
 * marks that state unprepared, so the next such call starts over.
 */
#include "platform/kernel/Root.h"

#include "platform/kernel/CaseMatch.h"
#include "platform/kernel/HostFiles.h"
#include "platform/kernel/IniDocument.h"
#include "platform/kernel/PlatformPath.h"
#include "platform/kernel/RegistryStore.h"
#include "platform/kernel/RuntimeError.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace win {

namespace {

namespace fs = std::filesystem;

constexpr const char* kWindowsDirectory = "C:\\WINDOWS";
constexpr const char* kSystemDirectory = "C:\\WINDOWS\\SYSTEM";

struct RootState {
    std::mutex mutex;
    std::optional<fs::path> chosen; // set by setSuiteRoot, wins over the environment
    fs::path root;
    bool prepared = false;
    std::map<char, fs::path> drives;
    kernel::HostFileStamp tableStamp;
};

RootState& state() {
    static RootState s;
    return s;
}

fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return fs::temp_directory_path();
}

// A relative FORMWORK_ROOT is made absolute at once, so a later change of the current folder does
// not move the root. A relative XDG_DATA_HOME is ignored.
fs::path rootFromEnvironment() {
    if (const char* root = std::getenv("FORMWORK_ROOT"); root != nullptr && *root != '\0') {
        return fs::absolute(root);
    }
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return fs::path(data) / "formwork";
    }
    return homeFolder() / ".local" / "share" / "formwork";
}

// Entries look like "D=/srv/data" or "D:=/srv/data"; a relative folder is taken in the root.
void loadDriveTable(RootState& s) {
    const fs::path file = s.root / "drives.ini";
    // The stamp is taken before the text is read: an edit in between leaves the older stamp here,
    // so the next use sees a difference and loads again.
    s.tableStamp = kernel::HostFileStamp::of(file);
    s.drives.clear();
    const auto text = kernel::readHostFile(file);
    if (!text) {
        return;
    }
    const kernel::IniDocument table(*text);
    for (const auto& key : table.keyNames("Drives")) {
        const bool letter = !key.empty() && std::isalpha(static_cast<unsigned char>(key[0]));
        const auto folder = table.value("Drives", key);
        if (!letter || (key.size() != 1 && key != std::string{key[0], ':'}) || !folder ||
            folder->empty()) {
            continue;
        }
        // An absolute folder replaces the root in this join, so /srv/data stays as it is, while
        // data lands under the root. Upper case lets d and D: share one slot.
        s.drives[static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))] =
            s.root / fs::path(*folder);
    }
}

// The caller holds the mutex and has loaded the table. Keys are upper case, so a lower-case letter
// finds nothing. A table entry for C wins over the drive_c fallback.
std::optional<fs::path> driveFolderLocked(const RootState& s, char drive) {
    if (const auto it = s.drives.find(drive); it != s.drives.end()) {
        return it->second;
    }
    if (drive == 'C') {
        return s.root / "drive_c";
    }
    return std::nullopt;
}

void prepareLocked(RootState& s) {
    if (s.prepared) {
        if (!(kernel::HostFileStamp::of(s.root / "drives.ini") == s.tableStamp)) {
            loadDriveTable(s);
        }
        return;
    }
    s.root = s.chosen ? *s.chosen : rootFromEnvironment();
    std::error_code ec;
    fs::create_directories(s.root, ec);
    // Creation errors are judged by the outcome. Throwing here leaves prepared false, so the next
    // call tries again.
    if (!fs::is_directory(s.root, ec)) {
        throw RuntimeError(err::PathFileAccess);
    }
    // Comes before the folders are made, since the table may send drive C elsewhere.
    loadDriveTable(s);
    // The Windows and system directories exist from the start, as they would on the platform;
    // a failure here shows up later as "path not found" where the folders are used.
    const auto driveC = *driveFolderLocked(s, 'C');
    fs::create_directories(driveC, ec);
    fs::create_directories(kernel::appendMatching(driveC, {"WINDOWS", "SYSTEM"}), ec);
    s.prepared = true;
}

// The NUL needs room too: C:\WINDOWS has 10 characters, so a size of 10 returns 11 and writes
// nothing, while 11 copies the text and returns 10.
UINT copyDirectory(const char* text, char* buffer, UINT size) {
    suiteRoot();
    const auto length = static_cast<UINT>(std::strlen(text));
    if (buffer == nullptr || size <= length) {
        return length + 1;
    }
    std::memcpy(buffer, text, length + 1);
    return length;
}

} // namespace

fs::path suiteRoot() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    prepareLocked(s);
    return s.root;
}

void setSuiteRoot(const fs::path& root) {
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.chosen = root.empty() ? std::nullopt : std::optional(fs::absolute(root));
        s.prepared = false;
        s.drives.clear();
    }
    // Runs after the lock is gone; the mutex is not recursive, so a reset that asked for suiteRoot
    // under it could deadlock.
    kernel::resetRegistryState();
}

fs::path hostPath(const std::string& platformPath) {
    const auto parsed = kernel::parsePlatformPath(platformPath);
    switch (parsed.kind) {
    case kernel::PlatformPath::Kind::Host: {
        fs::path out("/");
        for (const auto& c : parsed.components) {
            out /= c;
        }
        return out;
    }
    case kernel::PlatformPath::Kind::Relative: {
        std::error_code ec;
        auto here = fs::current_path(ec);
        if (ec) {
            throw RuntimeError(err::PathNotFound);
        }
        return kernel::appendMatching(std::move(here), parsed.components);
    }
    case kernel::PlatformPath::Kind::Drive:
        break;
    }
    // The lock covers the table lookup; the matching of components below works on a copy of the
    // folder.
    std::optional<fs::path> folder;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        prepareLocked(s);
        folder = driveFolderLocked(s, parsed.drive);
    }
    if (!folder) {
        throw RuntimeError(err::PathNotFound);
    }
    return kernel::appendMatching(*folder, parsed.components);
}

UINT GetWindowsDirectoryA(char* buffer, UINT size) {
    return copyDirectory(kWindowsDirectory, buffer, size);
}

UINT GetSystemDirectoryA(char* buffer, UINT size) {
    return copyDirectory(kSystemDirectory, buffer, size);
}

std::string windowsDirectory() {
    suiteRoot();
    return kWindowsDirectory;
}

std::string systemDirectory() {
    suiteRoot();
    return kSystemDirectory;
}

} // namespace win
