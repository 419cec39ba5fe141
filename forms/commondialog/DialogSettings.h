#pragma once
// What a program sets on the common dialog control before it shows a dialog, with the values
// a fresh control starts with, and what a dialog hands back when the user picks a file.

#include <cstdint>
#include <string>

namespace forms::commondialog {

// Flags bits the file dialogs act on.
inline constexpr int32_t kOverwritePrompt = 0x2;
inline constexpr int32_t kHideReadOnly = 0x4;
inline constexpr int32_t kPathMustExist = 0x800;
inline constexpr int32_t kFileMustExist = 0x1000;

inline constexpr int32_t kDefaultMaxFileSize = 260;

struct DialogSettings {
    std::string dialogTitle;
    std::string filter;
    int32_t filterIndex = 0; // 1-based; 0 and anything past the end choose the first entry
    std::string defaultExt;
    std::string initDir;
    std::string fileName;
    bool cancelError = false;
    int32_t flags = 0;
    int32_t maxFileSize = kDefaultMaxFileSize;
};

enum class DialogKind { Open, Save };

struct DialogResult {
    std::string path;        // the full platform path
    std::string title;       // its name part
    int32_t filterIndex = 0; // the filter entry in force when the file was picked, 1-based
};

} // namespace forms::commondialog
