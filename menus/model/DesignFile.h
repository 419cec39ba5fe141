#pragma once
// The design-time file through which the control tells its property page what the form's menu
// looks like: one private-profile file per form in the system directory's PlumetTempFiles
// folder. The folder belongs to the installer; when it is missing the writes fail unnoticed.

#include <string>
#include <vector>

namespace menus {

// The system directory, trimmed of spaces and cut at the first NUL.
std::string systemDirectoryOf();
// fileName is the file's name inside PlumetTempFiles ("Form1.ini").
void writeIniValue(const std::string& fileName, const std::string& section, const std::string& key,
                   const std::string& value);
// The value cut at its first NUL and stripped of trailing spaces; empty when absent.
std::string readIniValue(const std::string& fileName, const std::string& section,
                         const std::string& key);

// What the capture writes for one form: its name, the number of records it assigned, each
// record's caption with its number, and the menu outline line by line.
void writeDesignFile(const std::string& formName, int nextItem,
                     const std::vector<std::string>& captions,
                     const std::vector<std::string>& outline);

} // namespace menus
