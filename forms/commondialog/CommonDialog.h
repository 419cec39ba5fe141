#pragma once
// The common dialog control: a component a program places on a form to ask the user for a file
// to open or a name to save under. It shows nothing at run time; at design time it draws a small
// fixed-size box so the designer can find it. Its settings are properties saved with the form;
// ShowOpen and ShowSave run the dialog modally and leave the answer in FileName and FileTitle.
// Cancelling raises 32755 when CancelError is set and otherwise leaves FileName alone.

#include "container/ComponentClass.h"
#include "container/Errors.h"
#include "forms/commondialog/DialogSettings.h"

#include <cstdint>
#include <string>

namespace forms::commondialog {

inline constexpr container::ErrorDecl kErrCancel{32755, "Cancel was selected."};
inline constexpr container::ErrorDecl kErrBufferTooSmall{20476, "Buffer too small"};

class CommonDialog : public container::Component<CommonDialog> {
public:
    static constexpr const char* kProgId = "MSComDlg.CommonDialog";
    // The design-time box, in twips (32 pixels at 15 twips each).
    static constexpr int32_t kSizeTwips = 480;

    static const container::ComponentClass<CommonDialog>& declaration();

    const DialogSettings& settings() const { return settings_; }
    const std::string& fileTitle() const { return fileTitle_; }

    void initProperties() override;
    void resize() override;
    void show() override { showSiteWindow(); }
    void ambientChanged(std::string_view name) override;
    void paint(win::HDC dc, const win::RECT& bounds) override;

    // Runs the dialog; raises kErrCancel on a cancel with CancelError set.
    void showFileDialog(DialogKind kind);

private:
    // The site's window is only a place holder: hidden while the program runs.
    void showSiteWindow();
    win::HWND ownerWindow() const;

    DialogSettings settings_;
    std::string fileTitle_;
};

} // namespace forms::commondialog
