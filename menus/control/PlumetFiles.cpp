// Folder listing, path stripping and opening files through the shell.
#include "menus/control/Plumet.h"
#include "platform/kernel/FindFile.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/UserDefs.h"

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

} // namespace

void Plumet::directoryDump(std::string path, const container::ObjectRef& list,
                           const container::ObjectRef& display) {
    path = withSeparator(path);
    win::WIN32_FIND_DATAA data;
    const win::HFIND search = win::FindFirstFileA(path + "*.*", &data);
    auto show = [&] {
        if (display) {
            showText(display, path);
        }
        doEvents();
    };
    show();
    if (search == win::INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::string name(data.cFileName, ::strnlen(data.cFileName, sizeof(data.cFileName)));
        if (data.dwFileAttributes == 256 && name != "." && name != ".." && name != "..." &&
            name != "....") {
            directoryDump(path + name, list, display);
        } else if (const std::string t = trimSpaces(name); t != "." && t != ".." && list) {
            try {
                std::vector<Variant> args{Variant(path + name)};
                list->call("AddItem", args);
            } catch (const win::RuntimeError&) {
                // A list that refuses the line misses it; the listing goes on.
            }
        }
        show();
    } while (win::FindNextFileA(search, &data));
    win::FindClose(search);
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
