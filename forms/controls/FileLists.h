#pragma once
// Directory and file lists on platform paths ("C:\DATA", "/home/ann"), read through the drive
// table. The directory list shows the folders from the root down to Path, each a step further
// in, and Path's subfolders below them; List(0...) are the subfolders, List(-1) is Path itself,
// List(-2) its parent, ... A double click opens the folder of its row, a parent as well as a
// subfolder; setting Path raises Change. The file list holds the files in Path that match
// Pattern ("*.txt;*.ini", any case), sorted; FileName is the current file. A path that does
// not exist raises 76.

#include "container/DispatchTable.h"
#include "forms/controls/ListView.h"

#include <vector>

namespace forms::controls {

// Appends a name with the separator the path already uses.
std::string joinPath(const std::string& dir, const std::string& name);
// Whether the name matches one of the ";"-separated wildcard patterns (* and ?), any case.
bool matchesPattern(const std::string& name, const std::string& patterns);

class DirListBox : public container::DispatchObject<DirListBox, ListView> {
public:
    DirListBox();
    static const container::DispatchTableBase& table();
    const std::string& path() const { return path_; }
    void setPath(const std::string& v);
    // List(i): subfolders from 0, Path at -1, its ancestors below.
    std::string entry(int32_t index) const;
    int32_t subfolderCount() const { return items().count() - opened(); }
    // ListIndex: a subfolder from 0, Path -1, its parent -2, ...
    int32_t dirIndex() const { return listIndex() - opened(); }
    void setDirIndex(int32_t index);

protected:
    void doubleClick(int x, int y) override;
    std::string rowText(int32_t index) const override;
    int rowIndent(int32_t index) const override;

private:
    int32_t opened() const { return int32_t(ancestors_.size()); }

    std::string path_;
    std::vector<std::string> ancestors_; // the root first, down to Path
    std::vector<std::string> rows_;      // the full path of each row
};

class FileListBox : public container::DispatchObject<FileListBox, ListView> {
public:
    FileListBox();
    static const container::DispatchTableBase& table();
    const std::string& path() const { return path_; }
    void setPath(const std::string& v);
    const std::string& pattern() const { return pattern_; }
    void setPattern(const std::string& v);
    std::string fileName() const;
    void setFileName(const std::string& v);
    void refreshList();

private:
    std::string path_;
    std::string pattern_ = "*.*";
};

} // namespace forms::controls
