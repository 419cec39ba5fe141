// Folder listing, path stripping and opening files through the shell.
#include "menus/control/Plumet.h"
#include "platform/kernel/FindFile.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/UserDefs.h"

#include <chrono>
#include <cstring>

namespace menus {

using container::Variant;

namespace {

std::string trimSpaces(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A folder path ending in a separator of the kind it already uses.
std::string withSeparator(std::string path) {
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) {
        return path;
    }
    const bool host = path.find('/') != std::string::npos && path.find('\\') == std::string::npos;
    return path + (host ? "/" : "\\");
}

// Sets a label's or text box's text: its default member, or, for controls that do not declare
// one, its Caption or Text by name. A display that takes no text shows nothing.
void showText(const container::ObjectRef& display, const std::string& text) {
    try {
        container::letDefault(display, Variant(text));
        return;
    } catch (const win::RuntimeError&) {
    }
    for (const char* member : {"Caption", "Text"}) {
        try {
            display->let(member, Variant(text));
            return;
        } catch (const win::RuntimeError&) {
        }
    }
}

// Ends a folder search however the listing leaves (a host's handler may raise).
struct SearchCloser {
    explicit SearchCloser(win::HFIND h) : search(h) {}
    win::HFIND search;
    SearchCloser(const SearchCloser&) = delete;
    SearchCloser& operator=(const SearchCloser&) = delete;
    ~SearchCloser() { win::FindClose(search); }
};

} // namespace

// One DirectoryDump call: where it lists, what the display shows, when the host last ran.
struct Plumet::Listing {
    container::ObjectRef list;
    container::ObjectRef display;
    std::string shown;
    std::chrono::steady_clock::time_point lastYield;
};

void Plumet::directoryDump(std::string path, const container::ObjectRef& list,
                           const container::ObjectRef& display) {
    const container::KeepAlive alive(*this);
    Listing listing{list, display, {}, std::chrono::steady_clock::now()};
    listFolder(withSeparator(path), listing);
    doEvents();
}

// The display shows the folder being read and the host's pending events run as the listing
// goes on. Both at most every few milliseconds rather than after every entry: a folder of ten
// thousand files would otherwise repaint the display and the list ten thousand times, and the
// host sees the same as before (the folder shown, its events running throughout).
void Plumet::showProgress(const std::string& folder, Listing& listing, bool now) {
    const auto t = std::chrono::steady_clock::now();
    if (!now && t - listing.lastYield < std::chrono::milliseconds(15)) {
        return;
    }
    if (listing.display && listing.shown != folder) {
        showText(listing.display, folder);
        listing.shown = folder;
    }
    doEvents();
    listing.lastYield = std::chrono::steady_clock::now();
}

// The listing needs each name and whether the attribute word is exactly 256, which the directory
// or archive bit of every entry already rules out whether or not the read-only bit is known: the
// search reads names only and looks at no file one by one (a look at every file cost more than
// the rest of a ten-thousand-file listing together).
void Plumet::listFolder(const std::string& path, Listing& listing) {
    win::WIN32_FIND_DATAA data;
    const win::HFIND search =
        win::kernel::findFirstFile(path + "*.*", &data, win::kernel::FindDetail::Names);
    showProgress(path, listing, true);
    if (search == win::INVALID_HANDLE_VALUE) {
        return;
    }
    const SearchCloser closer{search};
    do {
        const std::string name(data.cFileName, ::strnlen(data.cFileName, sizeof(data.cFileName)));
        if (data.dwFileAttributes == 256 && name != "." && name != ".." && name != "..." &&
            name != "....") {
            listFolder(withSeparator(path + name), listing);
        } else if (const std::string t = trimSpaces(name); t != "." && t != ".." && listing.list) {
            try {
                std::vector<Variant> args{Variant(path + name)};
                listing.list->call("AddItem", args);
            } catch (const win::RuntimeError&) {
                // A list that refuses the line misses it; the listing goes on.
            }
        }
        showProgress(path, listing, false);
    } while (win::FindNextFileA(search, &data));
}

std::string Plumet::stripPath(const std::string& fileName) {
    const size_t cut = fileName.find_last_of("\\/");
    return cut == std::string::npos ? fileName : fileName.substr(cut + 1);
}

void Plumet::runFile(const std::string& fileToRun) {
    const std::string t = trimSpaces(fileToRun);
    const bool link = t.size() >= 3 && t.compare(t.size() - 3, 3, "lnk") == 0;
    win::ShellExecuteA(state_.formWindow, link ? "" : "Open", fileToRun.c_str(), "", "",
                       win::SW_SHOWNORMAL);
}

} // namespace menus
