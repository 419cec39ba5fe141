/*
 * Builds the dialog as a form, lets event handlers steer it and hands back the picked path. The
 * constructor creates the form and controls and hooks up the events before it fills in the filter
 * and start folder, because both reach the file list through those handlers. run() then blocks in
 * the modal form while the handlers work. accept() and cancel() end the wait by leaving their
 * outcome in result_ and unloading the form. The folder list holds the current folder, and
 * relative names are resolved against its path.
 */
#include "forms/commondialog/FileDialog.h"

#include "forms/controls/ComboBox.h"
#include "forms/controls/CommandButton.h"
#include "forms/controls/FileLists.h"
#include "forms/controls/Label.h"
#include "forms/controls/TextBox.h"
#include "forms/runtime/EventArgs.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/Interaction.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/DialogProviders.h"

#include <algorithm>
#include <filesystem>

namespace forms::commondialog {

namespace fs = std::filesystem;
using controls::ComboBox;
using controls::CommandButton;
using controls::DirListBox;
using controls::FileListBox;
using controls::Label;
using controls::TextBox;

namespace {

// Layout in twips: names and files on the left, folders in the middle, buttons on the right,
// the filter under the files.
constexpr int32_t kFormWidth = 7080;
constexpr int32_t kFormHeight = 4200;
constexpr int32_t kLeftColumn = 120;
constexpr int32_t kLeftWidth = 2880;
constexpr int32_t kMiddleColumn = 3120;
constexpr int32_t kMiddleWidth = 2400;
constexpr int32_t kButtonColumn = 5640;
constexpr int32_t kButtonWidth = 1215;
constexpr int32_t kButtonHeight = 375;

enum class Probe { Missing, File, Folder };

// What a platform path names; a path the drive table cannot place names nothing.
Probe probe(const std::string& path) {
    // Two kinds of failure end as Missing: the error_code overload reports file system errors
    // without throwing, while hostPath raises a RuntimeError for a path it cannot map.
    try {
        std::error_code ec;
        fs::file_status status = fs::status(win::hostPath(path), ec);
        if (ec || !fs::exists(status)) {
            return Probe::Missing;
        }
        // File covers whatever exists and is not a folder, so a device counts as a file too.
        return fs::is_directory(status) ? Probe::Folder : Probe::File;
    } catch (const win::RuntimeError&) {
        return Probe::Missing;
    }
}

// Strips spaces and tabs at both ends; text of nothing else gives an empty string. For "  a.txt "
// the first kept index is 2 and the last 6, so 6 - 2 + 1 = 5 characters are copied.
std::string trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

struct Box {
    int32_t left, top, width, height;
};

// The form receives the owning pointer, and the caller gets a raw one that must not be used once
// the form has let go of the control. The labels leave tabIndex at 0.
template <class T> T* place(Form& form, const char* name, Box box, int16_t tabIndex = 0) {
    auto control = std::make_shared<T>();
    control->setName(name);
    control->setBoundsTwips(box.left, box.top, box.width, box.height);
    control->setTabIndex(tabIndex);
    T* raw = control.get();
    form.addControl(std::move(control));
    return raw;
}

} // namespace

FileDialog::FileDialog(const DialogSettings& settings, DialogKind kind)
    : settings_(settings), kind_(kind), filters_(parseFilter(settings.filter)) {
    // fillFilters() must come before startIn(): both may set the file list's pattern, and a
    // pattern given as the file name has to win over the filter entry's.
    buildForm();
    addControls();
    connectEvents();
    fillFilters();
    startIn(startFolder());
}

// Covers the ways out in which run() did not unload the form: it was never called, or a scripted
// answer returned early.
FileDialog::~FileDialog() {
    if (form_ && !form_->unloaded()) {
        form_->unload();
    }
}

void FileDialog::buildForm() {
    form_ = std::make_shared<Form>(kFormName);
    bool open = kind_ == DialogKind::Open;
    // The caption does more than label the window: run() looks up scripted answers by it, and the
    // message boxes carry it as their title.
    form_->setCaption(!settings_.dialogTitle.empty() ? settings_.dialogTitle
                      : open                         ? "Open"
                                                     : "Save As");
    form_->setBorderStyle(BorderStyle::FixedDialog);
    form_->setShowInTaskbar(false);
    form_->setStartUpPosition(StartUpPosition::CenterScreen);
    form_->moveTwips(0, 0, kFormWidth, kFormHeight);
}

// connectEvents() finds the controls by the names given here, so a rename has to be made in both
// places. Controls that later code reads or changes are also kept as member pointers.
void FileDialog::addControls() {
    bool open = kind_ == DialogKind::Open;
    Form& f = *form_;
    place<Label>(f, "lblFileName", {kLeftColumn, 120, kLeftWidth, 240})->setCaption("File &name:");
    name_ = place<TextBox>(f, "txtFileName", {kLeftColumn, 360, kLeftWidth, 315}, 1);
    files_ = place<FileListBox>(f, "filFiles", {kLeftColumn, 720, kLeftWidth, 2040}, 2);
    place<Label>(f, "lblFilter", {kLeftColumn, 2880, kLeftWidth, 240})
        ->setCaption(open ? "Files of &type:" : "Save as &type:");
    filterBox_ = place<ComboBox>(f, "cboFilter", {kLeftColumn, 3120, kLeftWidth, 315}, 3);
    filterBox_->setStyle(2);
    place<Label>(f, "lblFolders", {kMiddleColumn, 120, kMiddleWidth, 240})->setCaption("Folders:");
    place<CommandButton>(f, "cmdUp", {kMiddleColumn + kMiddleWidth - 600, 60, 600, 285}, 7)
        ->setCaption("&Up");
    folderLabel_ = place<Label>(f, "lblFolder", {kMiddleColumn, 360, kMiddleWidth, 315});
    folders_ = place<DirListBox>(f, "dirFolders", {kMiddleColumn, 720, kMiddleWidth, 2040}, 4);
    auto* ok =
        place<CommandButton>(f, "cmdOK", {kButtonColumn, 360, kButtonWidth, kButtonHeight}, 5);
    ok->setCaption(open ? "&Open" : "&Save");
    ok->setDefault(true);
    auto* cancel =
        place<CommandButton>(f, "cmdCancel", {kButtonColumn, 840, kButtonWidth, kButtonHeight}, 6);
    cancel->setCaption("Cancel");
    cancel->setCancel(true);
}

void FileDialog::fillFilters() {
    for (const FilterEntry& entry : filters_) {
        filterBox_->items().add(entry.description);
    }
    filterBox_->itemsChanged();
    // With no filter entries there is nothing to choose, so the box is disabled and the list shows
    // "*.*".
    if (filters_.empty()) {
        filterBox_->setEnabled(false);
        files_->setPattern("*.*");
        return;
    }
    int32_t last = static_cast<int32_t>(filters_.size());
    // filterIndex is 1-based and the list box index 0-based. With three entries, 2 selects index
    // 1, while 0 or 7 falls back to 1 and so to index 0.
    int32_t chosen =
        settings_.filterIndex >= 1 && settings_.filterIndex <= last ? settings_.filterIndex : 1;
    filterBox_->setListIndex(chosen - 1); // Click sets the file list's pattern
}

// Tries the initial folder, then the folder of the preset file name, then the process's current
// directory. A folder that does not exist is passed over without a message.
std::string FileDialog::startFolder() const {
    if (!settings_.initDir.empty() && probe(settings_.initDir) == Probe::Folder) {
        return settings_.initDir;
    }
    std::string folder = folderPart(settings_.fileName);
    if (!folder.empty() && probe(folder) == Probe::Folder) {
        return folder;
    }
    std::error_code ec;
    return fs::current_path(ec).string();
}

void FileDialog::startIn(const std::string& folder) {
    changeFolder(folder);
    // A pattern given as the file name ("*.log") lists what it matches, as a typed one does.
    std::string name = namePart(settings_.fileName);
    // The name box gets only the name part, since the folder was already dealt with:
    // "C:\DATA\*.log" shows as "*.log". That pattern stays in force until another one is applied
    // or a filter entry is chosen.
    name_->setText(name);
    if (hasWildcards(name)) {
        files_->setPattern(name);
    }
}

// The handlers capture this, so they must not run once the FileDialog is gone; the destructor
// unloads a form that is still loaded.
void FileDialog::connectEvents() {
    Form& f = *form_;
    f.on("cboFilter", "Click", [this](EventArgs&) { filterChosen(); });
    f.on("dirFolders", "Change", [this](EventArgs&) { folderChanged(); });
    f.on("filFiles", "Click", [this](EventArgs&) { fileChosen(); });
    // accept() reads the name box and not the list, so a double click acts on the name
    // fileChosen() put there.
    f.on("filFiles", "DblClick", [this](EventArgs&) { accept(); });
    f.on("cmdOK", "Click", [this](EventArgs&) { accept(); });
    f.on("cmdCancel", "Click", [this](EventArgs&) { cancel(); });
    f.on("cmdUp", "Click", [this](EventArgs&) { folderUp(); });
}

std::optional<DialogResult> FileDialog::run() {
    // Headless runs answer the dialog as they answer the platform's file dialogs.
    if (std::optional<std::string> scripted =
            user::dialogs::takeScriptedAnswer("file", form_->caption())) {
        if (*scripted == "cancel") {
            return std::nullopt;
        }
        // Only the text before the first "|" is the path: "C:\a.txt|2" gives "C:\a.txt". Without a
        // bar, find returns npos and substr keeps the whole text. The filter index is reported as
        // 0 because no entry was chosen.
        const std::string path = scripted->substr(0, scripted->find('|'));
        return DialogResult{path, namePart(path), 0};
    }
    // Clears an earlier pick, so a form closed by other means than accept() counts as cancelled.
    result_.reset();
    form_->show(true);
    if (!form_->unloaded()) {
        // The loop ended without the user's answer (the application is quitting).
        form_->unload();
    }
    return result_;
}

void FileDialog::filterChosen() {
    int32_t index = filterBox_->listIndex();
    // An index of -1, with nothing selected, leaves the pattern as it is.
    if (index >= 0 && index < static_cast<int32_t>(filters_.size())) {
        files_->setPattern(filters_[size_t(index)].patterns);
    }
}

void FileDialog::folderChanged() {
    try {
        files_->setPath(folders_->path());
    } catch (const win::RuntimeError&) {
        // The folder went away between the two lists: the file list keeps the old one.
    }
    // The label follows the folder list, even when the file list refused the new path.
    folderLabel_->setCaption(folders_->path());
}

void FileDialog::fileChosen() {
    std::string file = files_->fileName();
    // No selected file gives an empty name, which must not wipe out what the user typed.
    if (!file.empty()) {
        name_->setText(file);
    }
}

// Returns false when the folder list refuses the path. True speaks for the folder list alone,
// since folderChanged() swallows a refusal by the file list.
bool FileDialog::changeFolder(const std::string& path) {
    std::string before = folders_->path();
    try {
        folders_->setPath(path);
    } catch (const win::RuntimeError&) {
        return false;
    }
    // The folder list raises Change only when its path changed; the labels and the file list
    // still have to be brought along the first time.
    if (folders_->path() == before) {
        folderChanged();
    }
    return true;
}

std::string FileDialog::currentFolder() const {
    return folders_->path();
}

// Splits the text into a folder to go to and a pattern to list there. In C:\DATA, "Sub\*.txt"
// moves to C:\DATA\Sub and lists "*.txt". If the folder is refused, the old pattern stays; the
// filter box keeps its selected entry either way.
void FileDialog::applyPattern(const std::string& text) {
    std::string folder = folderPart(text);
    if (!folder.empty()) {
        if (!changeFolder(resolved(folder))) {
            warn(text + "\nPath does not exist.\nPlease verify the correct path was given.");
            return;
        }
    }
    files_->setPattern(namePart(text));
}

// With the default extension "txt" in C:\DATA, "report" becomes "C:\DATA\report.txt" and
// "report.doc" stays as typed. When saving, "report" gets the extension even if a file of that
// bare name exists.
std::string FileDialog::fullPath(const std::string& text) const {
    std::string path = resolved(text);
    std::string ext = defaultExtension(settings_.defaultExt);
    if (ext.empty() || hasExtension(namePart(path))) {
        return path;
    }
    // A file that exists under the very name typed is opened as it is.
    if (kind_ == DialogKind::Open && probe(path) == Probe::File) {
        return path;
    }
    return path + "." + ext;
}

void FileDialog::accept() {
    std::string text = trimmed(name_->text());
    if (text.empty()) {
        return;
    }
    // Patterns are sorted out before any probing, because text with "*" or "?" is meant to match
    // files and not to name one.
    if (hasWildcards(text)) {
        applyPattern(text);
        return;
    }
    std::string typed = resolved(text);
    if (probe(typed) == Probe::Folder) {
        // The name box is emptied only after a successful move, so pressing Enter again does
        // nothing; a refused folder leaves the text for the user to correct.
        if (changeFolder(typed)) {
            name_->setText({});
        }
        return;
    }
    // The test looks at the raw text because resolved() drops a trailing separator: "Nope\" in
    // C:\DATA has already become "C:\DATA\Nope" in typed.
    if (text.back() == '\\' || text.back() == '/') {
        // Meant as a folder, and there is no such folder.
        warn(text + "\nPath does not exist.\nPlease verify the correct path was given.");
        return;
    }
    if (namePart(text).find_first_of("<>|\"") != std::string::npos) {
        warn(namePart(text) + "\nThe file name is not valid.");
        return;
    }
    std::string path = fullPath(text);
    if (!confirmed(path)) {
        return;
    }
    // Turns the 0-based index into the 1-based one of DialogResult, with 0 for no selection: -1
    // gives 0 and 1 gives 2.
    int32_t filter = filterBox_->listIndex();
    // The result has to be stored before the unload, which ends the modal loop in run().
    result_ = DialogResult{path, namePart(path), filter < 0 ? 0 : filter + 1};
    form_->unload();
}

// Applies the checks the flags ask for, in the order folder, file, overwrite, and stops at the
// first refusal. It gets the finished path, so the tests see the name with its default extension.
// False keeps the dialog open.
bool FileDialog::confirmed(const std::string& path) const {
    std::string name = namePart(path);
    std::string folder = folderPart(path);
    Probe what = probe(path);
    if ((settings_.flags & kPathMustExist) && !folder.empty() && probe(folder) != Probe::Folder) {
        warn(folder + "\nPath does not exist.\nPlease verify the correct path was given.");
        return false;
    }
    // A folder of that name does not satisfy the flag either: only Probe::File passes.
    if ((settings_.flags & kFileMustExist) && what != Probe::File) {
        warn(name + "\nFile not found.\nPlease verify the correct file name was given.");
        return false;
    }
    if (kind_ == DialogKind::Save && (settings_.flags & kOverwritePrompt) && what == Probe::File) {
        int32_t answer = MsgBox(name + " already exists.\nDo you want to replace it?",
                                vbYesNo | vbExclamation, form_->caption());
        return answer == vbYes;
    }
    return true;
}

void FileDialog::warn(const std::string& text) const {
    MsgBox(text, vbOKOnly | vbExclamation, form_->caption());
}

// In C:\DATA\Sub, "..\x.txt" is joined to "C:\DATA\Sub\..\x.txt" and collapses to "C:\DATA\x.txt".
// Rooted text skips the join.
std::string FileDialog::resolved(const std::string& text) const {
    return collapsedPath(isRooted(text) ? text : controls::joinPath(currentFolder(), text));
}

void FileDialog::folderUp() {
    // In a folder list, entry -1 is the current folder and -2 the one above it; an empty entry
    // means there is no parent to go to.
    std::string parent = folders_->entry(-2);
    if (!parent.empty()) {
        changeFolder(parent);
    }
}

void FileDialog::cancel() {
    result_.reset();
    form_->unload();
}

} // namespace forms::commondialog
