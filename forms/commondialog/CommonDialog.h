#pragma once
// The common dialog control: a component a program places on a form to ask the user for a file
// to open or a name to save under. It shows nothing at run time; at design time it draws a small
// fixed-size box so the designer can find it. Its settings are properties saved with the form;
// ShowOpen and ShowSave run the dialog modally and leave the answer in FileName and FileTitle.
// Cancelling raises 32755 when CancelError is set and otherwise leaves FileName alone.

#include "container/ClassRegistry.h"
#include "container/Control.h"
#include "container/DispatchTable.h"
#include "forms/commondialog/DialogSettings.h"

#include <cstdint>
#include <string>
#include <utility>

namespace forms::commondialog {

inline constexpr int32_t kErrCancel = 32755;
inline constexpr int32_t kErrBufferTooSmall = 20476;

class CommonDialog : public container::DispatchObject<CommonDialog, container::Control> {
public:
    static constexpr const char* PROG_ID = "MSComDlg.CommonDialog";
    // The design-time box, in twips (32 pixels at 15 twips each).
    static constexpr int32_t kSizeTwips = 480;

    static const container::DispatchTableBase& table();
    static container::ClassInfo classInfo();

    const DialogSettings& settings() const { return settings_; }
    const std::string& fileTitle() const { return fileTitle_; }

    void initProperties() override;
    void readProperties(const container::PropertyBag& bag) override;
    void writeProperties(container::PropertyBag& bag) const override;
    void resize() override;
    void show() override { showSiteWindow(); }
    void ambientChanged(std::string_view name) override;
    void paint(win::HDC dc, const win::RECT& bounds) override;

    void setFilterIndex(int32_t index);
    void setMaxFileSize(int32_t size);
    void setFileTitle(const std::string& title);
    // Runs the dialog; raises kErrCancel on a cancel with CancelError set.
    void showFileDialog(DialogKind kind);

private:
    using Table = container::DispatchTable<CommonDialog>;
    // A text setting: read it; write it, then tell the container.
    static std::pair<Table::Get, Table::Let> textMember(std::string DialogSettings::*field,
                                                        const char* name);
    void stored(std::string_view name);
    // The site's window is only a place holder: hidden while the program runs.
    void showSiteWindow();
    win::HWND ownerWindow() const;

    DialogSettings settings_;
    std::string fileTitle_;
    bool resizing_ = false;
};

} // namespace forms::commondialog
