/*
 * Maps icon file names to host files and puts the suite's icon libraries where those names lead.
 * openIconFile goes through iconFileHostPath and the cache; when that finds nothing and the name
 * is the bare system library name, it copies the built library in and looks once more.
 * installSystemIcons copies the .dll files of a build folder ahead of time.
 */
#include "platform/shell/IconPaths.h"

#include "platform/kernel/Root.h"
#include "platform/shell/IconFileCache.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace win {

namespace fs = std::filesystem;

namespace {

bool needsCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(to, ec)) {
        return true;
    }
    // A copy made here is newer than its source, so only a later change of the source or a
    // different size asks for another.
    return fs::file_size(from, ec) != fs::file_size(to, ec) ||
           fs::last_write_time(from, ec) > fs::last_write_time(to, ec);
}

bool isSystemLibrary(const std::string& name) {
    const std::string_view wanted = kSystemIconLibrary;
    // Sizes are compared first because equal reads as many characters of wanted as name has.
    return name.size() == wanted.size() &&
           std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Copies the built system library into the system directory, if the build made one.
void installSystemLibrary() {
    std::error_code ec;
    const fs::path target = hostPath(systemDirectory());
    const fs::path from = builtIconDirectory() / kSystemIconLibrary;
    if (fs::is_regular_file(from, ec)) {
        fs::create_directories(target, ec);
        // Leaves a library that is already there alone. A copy error stays in ec; openIconFile
        // notices it when its second lookup finds nothing.
        fs::copy_file(from, target / kSystemIconLibrary, fs::copy_options::skip_existing, ec);
    }
}

} // namespace

int installSystemIcons(const fs::path& buildShareDir) {
    std::error_code ec;
    const fs::path target = hostPath(systemDirectory());
    fs::create_directories(target, ec);
    int copied = 0;
    for (const auto& entry : fs::directory_iterator(buildShareDir, ec)) {
        if (entry.path().extension() != ".dll" || !entry.is_regular_file(ec)) {
            continue;
        }
        const fs::path to = target / entry.path().filename();
        // copy_file returns false on failure, so only completed copies are counted.
        if (needsCopy(entry.path(), to) &&
            fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing, ec)) {
            ++copied;
        }
    }
    return copied;
}

fs::path builtIconDirectory() {
    if (const char* dir = std::getenv("FORMWORK_ICON_DIR"); dir && *dir) {
        return dir;
    }
    std::error_code ec;
    // A program at /opt/suite/bin/app leads to /opt/suite/share/icons.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path().parent_path() / "share" / "icons";
}

namespace shell {

fs::path iconFileHostPath(const std::string& file) {
    // A backslash, slash or colon makes the name a path of its own, so C:a.ico is not bare.
    const bool bare = file.find_first_of("\\/:") == std::string::npos;
    try {
        return hostPath(bare ? systemDirectory() + "\\" + file : file);
    } catch (const std::exception&) {
        return {}; // a path the platform cannot map (an unknown drive) names no file
    }
}

std::shared_ptr<const IconFile> openIconFile(const std::string& file) {
    if (auto icons = cachedIconFile(iconFileHostPath(file))) {
        return icons;
    }
    const bool bare = file.find_first_of("\\/:") == std::string::npos;
    // A full path to the system library does not trigger the copy.
    if (!bare || !isSystemLibrary(file)) {
        return nullptr;
    }
    try {
        installSystemLibrary();
    } catch (const std::exception&) {
        return nullptr;
    }
    return cachedIconFile(iconFileHostPath(file));
}

} // namespace shell
} // namespace win
