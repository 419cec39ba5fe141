#pragma once
// The open and save file dialogs: a modal form built from the intrinsic controls.
//
//   txtFileName  the name box; Enter (or the default button) acts on what it holds
//   filFiles     the files of the current folder that match the filter entry in force
//   dirFolders   the current folder's subfolders; lblFolder shows the folder itself, cmdUp
//                goes to its parent
//   cboFilter    the filter's descriptions (a drop-down list)
//   cmdOK        "Open" / "Save", the default button; cmdCancel the cancel button
//
// What the default button does with the name box's text, in this order: a pattern ("*.txt")
// refilters the list; a folder becomes the current folder; otherwise the text names the file,
// taken in the current folder unless it stands on its own, given the default extension when it
// has none, and checked against the flags (must exist, overwrite prompt) before the dialog
// closes with it. A refused name keeps the dialog open.

#include "forms/commondialog/DialogSettings.h"
#include "forms/commondialog/FileNames.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace forms {
class Form;
namespace controls {
class ComboBox;
class CommandButton;
class DirListBox;
class FileListBox;
class Label;
class TextBox;
} // namespace controls
} // namespace forms

namespace forms::commondialog {

class FileDialog {
public:
    FileDialog(const DialogSettings& settings, DialogKind kind);
    ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // Shows the dialog modally; empty when the user cancelled or closed it. A scripted answer
    // for a file dialog (see platform/user/DialogProviders.h) answers it without showing it.
    std::optional<DialogResult> run();

    static constexpr const char* kFormName = "frmFileDialog";

private:
    void buildForm();
    void addControls();
    void connectEvents();
    void fillFilters();
    void startIn(const std::string& folder);
    std::string startFolder() const;

    void filterChosen();
    void folderChanged();
    void fileChosen();
    void accept();
    void cancel();
    void folderUp();
    // The text as a path: taken in the current folder unless it stands on its own, ".." resolved.
    std::string resolved(const std::string& text) const;

    bool changeFolder(const std::string& path);
    void applyPattern(const std::string& text);
    // The name as the file to pick, with the default extension where it needs one.
    std::string fullPath(const std::string& text) const;
    bool confirmed(const std::string& path) const;
    void warn(const std::string& text) const;
    std::string currentFolder() const;

    DialogSettings settings_;
    DialogKind kind_;
    std::vector<FilterEntry> filters_;
    std::shared_ptr<Form> form_;
    controls::TextBox* name_ = nullptr;
    controls::FileListBox* files_ = nullptr;
    controls::DirListBox* folders_ = nullptr;
    controls::Label* folderLabel_ = nullptr;
    controls::ComboBox* filterBox_ = nullptr;
    std::optional<DialogResult> result_;
};

} // namespace forms::commondialog
