/*
 * Fills two list boxes from folders on disk. Both go through entriesOf(), which maps the path to
 * the host and throws if it is no folder, and both call it before they change their own state, so
 * a bad path leaves the old list standing. The directory list keeps the items and rows_ in step,
 * one entry per row, and shifts between row numbers and property indexes by opened(), the number
 * of folders from the root to Path. The file list filters the names through matchesPattern().
 * Change events fire last, when the list is complete.
 */
#include "forms/controls/FileLists.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace forms::controls {

using container::Variant;
using container::VarType;
namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string lowerOf(std::string s) {
    for (char& c : s) {
        // tolower is undefined for negative values, which a plain char above 7F may be; hence the
        // cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

bool wildMatch(const char* p, const char* s) {
    // Iterative matcher: remember the last star to retry from.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*s) {
        if (*p == '?' || *p == *s) {
            ++p;
            ++s;
        } else if (*p == '*') {
            star = p++;
            resume = s;
        } else if (star) {
            // On a mismatch the last star takes one more character and matching resumes after it.
            // For "*.txt" and "a.b.txt" the first dot matches but b is not t, so the star grows
            // until it covers "a.b".
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a".
    while (*p == '*') {
        ++p;
    }
    return *p == 0;
}

// Drops trailing separators except a root's ("C:\", "/").
std::string normalised(std::string p) {
    // "C:\DATA\" becomes "C:\DATA", while the three characters of "C:\" and a lone "/" stay whole.
    while (p.size() > 1 && isSeparator(p.back()) && !(p.size() == 3 && p[1] == ':')) {
        p.pop_back();
    }
    return p;
}

// Names of the folder's entries that are (or are not) folders, sorted without regard to case.
std::vector<std::string> entriesOf(const std::string& path, bool folders) {
    std::error_code ec;
    fs::path host = win::hostPath(path);
    if (!fs::is_directory(host, ec)) {
        throw win::RuntimeError(win::err::PathNotFound);
    }
    std::vector<std::string> names;
    // An error in opening or advancing the iterator ends the loop without a throw; the names read
    // so far are returned.
    for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
        bool dir = it->is_directory(ec);
        if (dir == folders) {
            names.push_back(it->path().filename().string());
        }
    }
    // Names that differ only in case compare equal, so their order among themselves is not fixed.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lowerOf(a) < lowerOf(b); });
    return names;
}

// Path, its parent, ... up to the root.
std::vector<std::string> chainOf(const std::string& path) {
    // "C:\DATA\SUB" gives itself, "C:\DATA" and "C:\", the deepest folder first.
    std::vector<std::string> chain{path};
    std::string p = path;
    while (true) {
        size_t cut = p.find_last_of("\\/");
        if (cut == std::string::npos) {
            break;
        }
        // A root keeps its separator, because "C:" alone means the drive's current folder, not its
        // root.
        bool root = cut == 0 || (cut == 2 && p[1] == ':');
        std::string parent = p.substr(0, root ? cut + 1 : cut);
        // A root is its own parent, which ends the walk.
        if (parent == p) {
            break;
        }
        chain.push_back(parent);
        p = parent;
    }
    return chain;
}

std::string currentFolder() {
    std::error_code ec;
    // With an error code the call returns an empty path on failure instead of throwing.
    return fs::current_path(ec).string();
}

} // namespace

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    // A drive letter counts as a sign of backslashes even if the path has none: "C:" and "A" give
    // "C:\A", "/home" and "A" give "/home/A".
    char sep =
        dir.find('\\') != std::string::npos || (dir.size() >= 2 && dir[1] == ':') ? '\\' : '/';
    return isSeparator(dir.back()) ? dir + name : dir + sep + name;
}

bool matchesPattern(const std::string& name, const std::string& patterns) {
    std::string n = lowerOf(name);
    size_t start = 0;
    // The end itself is a valid start, as after a closing semicolon; the empty pattern found there
    // matches nothing.
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        std::string p =
            lowerOf(patterns.substr(start, end == std::string::npos ? end : end - start));
        // Lets "*.txt; *.ini" work with its space. For a blank pattern the search gives npos, and
        // the erase empties it.
        p.erase(0, p.find_first_not_of(' '));
        // "*.*" means every file, with or without an extension.
        if (p == "*.*" || p == "*" || (!p.empty() && wildMatch(p.c_str(), n.c_str()))) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// ---- DirListBox

DirListBox::DirListBox() {
    setClassName("VB.DirListBox");
    setPath(currentFolder());
}

const container::DispatchTableBase& DirListBox::table() {
    using T = DirListBox;
    // Built once, on the first call, and shared by all instances. The property setters call the
    // class's own setters, so their checks and events apply here too.
    static const auto t =
        addStyleMembers(container::DispatchTable<T>("DirListBox", "_DirListBox"))
            .property(
                {"Path", kOwnId, VarType::String, "The folder whose subfolders are listed"},
                [](T& c) { return Variant(c.path()); },
                [](T& c, const Variant& v) { c.setPath(v.toString()); })
            .indexedProperty(
                {"List",
                 kOwnId + 1,
                 VarType::String,
                 "Subfolder Index; -1 Path, -2 its parent",
                 {{"Index", VarType::Long}}},
                [](T& c, std::span<Variant> i) { return Variant(c.entry(i[0].toLong())); })
            .property({"ListCount", kOwnId + 2, VarType::Long, "How many subfolders"},
                      [](T& c) { return Variant(c.subfolderCount()); })
            .property(
                {"ListIndex",
                 kOwnId + 3,
                 VarType::Long,
                 "The current subfolder; -1 Path",
                 {},
                 true},
                [](T& c) { return Variant(c.dirIndex()); },
                [](T& c, const Variant& v) { c.setDirIndex(v.toLong()); })
            .event({"Change", kOwnId + 20});
    return t;
}

void DirListBox::setPath(const std::string& v) {
    std::string p = normalised(v);
    // Read before any member changes, since it may throw.
    std::vector<std::string> subs = entriesOf(p, true);
    bool changed = p != path_;
    path_ = p;
    ancestors_ = chainOf(p);
    // chainOf() starts at the folder itself, but the rows start at the root.
    std::reverse(ancestors_.begin(), ancestors_.end());
    // rows_ holds full paths where the items hold short names, and both must grow in the same
    // order. "C:\DATA" with subfolder SUB gives the items "C:\", "DATA" and "SUB", with
    // "C:\DATA\SUB" as the last path.
    rows_ = ancestors_;
    items().clear();
    for (const std::string& a : ancestors_) {
        size_t cut = a.find_last_of("\\/");
        // A path that ends in its separator is a root and has no last part to show, so it appears
        // whole.
        bool root = cut == std::string::npos || cut + 1 == a.size();
        items().add(root ? a : a.substr(cut + 1));
    }
    for (const std::string& s : subs) {
        rows_.push_back(joinPath(p, s));
        items().add(s);
    }
    // Path itself is the current row, without a Click.
    items().setListIndex(opened() - 1);
    // A new folder shows from the root down, scrolled only as far as Path needs.
    setTopIndex(0);
    scrollTo(opened() - 1);
    // Setting the same folder again rereads it without an event, and a box without a form raises
    // none.
    if (changed && form() != nullptr) {
        fire("Change");
    }
}

void DirListBox::setDirIndex(int32_t index) {
    // With 2 opened folders and 3 subfolders the valid range is -2 to 2, and -1 becomes row 1,
    // Path itself.
    if (index < -opened() || index >= subfolderCount()) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    setListIndex(index + opened());
}

std::string DirListBox::entry(int32_t index) const {
    if (index >= 0) {
        return index < subfolderCount() ? rows_[size_t(index + opened())] : std::string();
    }
    // -1 lands on the last ancestor, which is Path. Beyond either end the answer is an empty
    // string, not an error as in setDirIndex().
    int32_t row = opened() + index;
    return row >= 0 ? rows_[size_t(row)] : std::string();
}

std::string DirListBox::rowText(int32_t index) const {
    // The brackets are only added to the row's text; the item keeps the plain name.
    return "[" + items().at(index).text + "]";
}

int DirListBox::rowIndent(int32_t index) const {
    // Each ancestor sits one step further in than its parent; the subfolders all stop at opened()
    // steps, one beyond Path.
    return scaledPixels(10) * std::min(index, opened());
}

void DirListBox::doubleClick(int, int y) {
    int32_t row = rowAt(y);
    if (row >= 0 && row < items().count() && rows_[size_t(row)] != path_) {
        // The argument refers into rows_, which setPath() replaces. This works because setPath()
        // copies it first and doesn't read it again.
        setPath(rows_[size_t(row)]);
    }
}

// ---- FileListBox

FileListBox::FileListBox() {
    setClassName("VB.FileListBox");
    // Assigned directly, not through setPath(), so construction raises no PathChange.
    path_ = normalised(currentFolder());
    refreshList();
}

const container::DispatchTableBase& FileListBox::table() {
    using T = FileListBox;
    static const auto t =
        addStyleMembers(container::DispatchTable<T>("FileListBox", "_FileListBox"))
            .property(
                {"Path", kOwnId, VarType::String, "The folder whose files are listed"},
                [](T& c) { return Variant(c.path()); },
                [](T& c, const Variant& v) { c.setPath(v.toString()); })
            .property(
                {"Pattern", kOwnId + 1, VarType::String, "Which files show: *.txt;*.ini"},
                [](T& c) { return Variant(c.pattern()); },
                [](T& c, const Variant& v) { c.setPattern(v.toString()); })
            .property(
                {"FileName", kOwnId + 2, VarType::String, "The current file", {}, true},
                [](T& c) { return Variant(c.fileName()); },
                [](T& c, const Variant& v) { c.setFileName(v.toString()); })
            .indexedProperty({"List",
                              kOwnId + 3,
                              VarType::String,
                              "File Index's name",
                              {{"Index", VarType::Long}}},
                             [](T& c, std::span<Variant> i) {
                                 // -1 stands for the current file; other indexes outside the list
                                 // give an empty string.
                                 int32_t n = i[0].toLong();
                                 if (n == -1) {
                                     return Variant(c.fileName());
                                 }
                                 return Variant(n >= 0 && n < c.items().count()
                                                    ? c.items().at(n).text
                                                    : std::string());
                             })
            .property({"ListCount", kOwnId + 4, VarType::Long, "How many files are listed"},
                      [](T& c) { return Variant(c.items().count()); })
            .property(
                {"ListIndex", kOwnId + 5, VarType::Long, "The current file; -1 none", {}, true},
                [](T& c) { return Variant(c.listIndex()); },
                [](T& c, const Variant& v) { c.setListIndex(v.toLong()); })
            .event({"PathChange", kOwnId + 20})
            .event({"PatternChange", kOwnId + 21});
    return t;
}

void FileListBox::refreshList() {
    // Read before the items are cleared, so a folder that has vanished leaves the old names in
    // place.
    std::vector<std::string> files = entriesOf(path_, false);
    items().clear();
    for (const std::string& f : files) {
        if (matchesPattern(f, pattern_)) {
            items().add(f);
        }
    }
    itemsChanged();
}

void FileListBox::setPath(const std::string& v) {
    std::string p = normalised(v);
    entriesOf(p, false); // raises 76 before anything changes
    bool changed = p != path_;
    path_ = p;
    refreshList();
    // Fired after the refill, so a handler already sees the new folder's files.
    if (changed) {
        fire("PathChange");
    }
}

void FileListBox::setPattern(const std::string& v) {
    bool changed = v != pattern_;
    // An empty pattern would match no file, so it is stored as "*.*".
    pattern_ = v.empty() ? "*.*" : v;
    refreshList();
    if (changed) {
        fire("PatternChange");
    }
}

std::string FileListBox::fileName() const {
    return listIndex() < 0 ? std::string() : items().at(listIndex()).text;
}

void FileListBox::setFileName(const std::string& v) {
    size_t cut = v.find_last_of("\\/");
    std::string name = cut == std::string::npos ? v : v.substr(cut + 1);
    if (cut != std::string::npos) {
        // The folder is opened first, so the name is looked up among its files; if it doesn't
        // exist, the throw leaves the pattern and the current file alone. A root keeps its
        // separator: "C:\A.TXT" opens "C:\".
        setPath(v.substr(0, cut == 0 || (cut == 2 && v[1] == ':') ? cut + 1 : cut));
    }
    // A name with wildcards sets the filter instead of choosing a file: "C:\DATA\*.txt" opens
    // "C:\DATA" and shows its text files.
    if (name.find_first_of("*?") != std::string::npos) {
        setPattern(name);
        return;
    }
    setListIndex(items().find(name));
}

} // namespace forms::controls
