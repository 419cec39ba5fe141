/*
 * Declares a control whose properties hold the settings of a file dialog and whose ShowOpen and
 * ShowSave methods run it. Both sides work on settings_, so a finished dialog leaves its answer
 * where the next one starts from. In design mode the control paints itself as a small box; in user
 * mode its site window is hidden and paint draws nothing.
 */
#include "forms/commondialog/CommonDialog.h"

#include "forms/commondialog/FileDialog.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/ModalDisable.h"
#include "platform/user/User.h"

#include <limits>

namespace forms::commondialog {

using container::Variant;
using container::VarType;

namespace {

// Zero is let through, although filter entries count from 1.
void nonNegative(int32_t index) {
    if (index < 0) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
}

// The upper limit of 32767 keeps the value exact when it is handed out and saved as a 16-bit
// integer.
void validMaxFileSize(int32_t size) {
    if (size < 1 || size > std::numeric_limits<int16_t>::max()) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
}

} // namespace

// The declaration is built on the first call and shared by all instances. Its accessors therefore
// take the control as an argument and reach the fields through member pointers.
const container::ComponentClass<CommonDialog>& CommonDialog::declaration() {
    using C = CommonDialog;
    using S = DialogSettings;
    // Supplies the defaults from DialogSettings itself, so a default changed there also changes
    // what counts as the default here.
    const S d;
    // Texts are kept and saved as they stand; numbers of the settings are saved as the
    // 16-bit integers the host sees.
    auto text = [](std::string S::*field) {
        // Returns a reference to the field itself, so reading and writing the property work
        // directly on settings_. The member pointer is captured by value because the lambda
        // outlives this call.
        return [field](C& c) -> std::string& { return c.settings_.*field; };
    };
    // Bundles what a saved number needs: its default, a reader, and a writer that applies the same
    // check as the property's own setter. A bad value in a saved form is thus refused like one
    // assigned by a program.
    auto number = [](int32_t S::*field, int32_t fallback, void (*check)(int32_t)) {
        return container::Saved<C>{
            Variant(int16_t(fallback)),
            [field](const C& c) { return Variant(int16_t(c.settings_.*field)); },
            [field, check](C& c, const Variant& v) {
                // Read as a Long so that the check sees the full value: 40000 for MaxFileSize
                // fails as an invalid property value, not as a 16-bit overflow.
                const int32_t value = v.toLong();
                check(value);
                c.settings_.*field = value;
            }};
    };
    static const auto decl =
        container::ComponentClass<C>({.progId = kProgId,
                                      .clsid = "{5C0B7E42-9D1F-4A36-B8E5-2F7A6C3D9E11}",
                                      .typeName = "Common Dialog Control",
                                      .typeLibName = "MSComDlg",
                                      .typeLibId = "{5C0B7E42-9D1F-4A36-B8E5-2F7A6C3D9E10}",
                                      .typeLibHelp = "Common Dialog Control",
                                      .className = "CommonDialog",
                                      .interfaceName = "_DCommonDialog",
                                      .help = "Common dialog control",
                                      .settings = {.invisibleAtRunTime = true}})
            .fieldAt<std::string>({"DialogTitle", 1, VarType::String,
                                   "The dialog's title; empty: \"Open\" or \"Save As\""},
                                  text(&S::dialogTitle), d.dialogTitle)
            .fieldAt<std::string>(
                {"Filter", 2, VarType::String,
                 "Pairs of description and patterns: \"Text (*.txt)|*.txt|All|*.*\""},
                text(&S::filter), d.filter)
            .property(
                {"FilterIndex", 3, VarType::Integer,
                 "The filter entry shown first, from 1; the entry chosen after a dialog"},
                [](C& c) { return int16_t(c.settings_.filterIndex); },
                [](C& c, const Variant& v) {
                    // The check throws before the assignment, so a refused -1 leaves the former
                    // index in place.
                    nonNegative(v.toLong());
                    c.settings_.filterIndex = v.toLong();
                },
                number(&S::filterIndex, d.filterIndex, nonNegative))
            .fieldAt<std::string>({"DefaultExt", 4, VarType::String,
                                   "Extension given to a name typed without one: \"txt\", "
                                   "\".txt\" or \"*.txt\""},
                                  text(&S::defaultExt), d.defaultExt)
            .fieldAt<std::string>({"InitDir", 5, VarType::String,
                                   "The folder the dialog opens in; empty: the current folder"},
                                  text(&S::initDir), d.initDir)
            .fieldAt<std::string>({"FileName", 6, VarType::String,
                                   "The name shown first; the full path picked after a dialog"},
                                  text(&S::fileName), d.fileName)
            // The title is the dialog's answer: a program only reads it.
            .property(
                {"FileTitle", 7, VarType::String,
                 "The name part of the file picked, without its folder",
                 container::kNoWriteAtRunTime, container::Announce::Never},
                [](C& c) { return c.fileTitle_; },
                [](C& c, const Variant& v) { c.fileTitle_ = v.toString(); })
            .fieldAt<bool>(
                {"CancelError", 8, VarType::Boolean,
                 "True: cancelling a dialog raises error 32755"},
                [](C& c) -> bool& { return c.settings_.cancelError; }, d.cancelError)
            .fieldAt<int32_t>(
                {"Flags", 9, VarType::Long,
                 "2 asks before replacing a file, 2048 the folder and 4096 the file must exist; 4 "
                 "leaves out the read-only box (these dialogs have none)"},
                [](C& c) -> int32_t& { return c.settings_.flags; }, d.flags)
            .property(
                {"MaxFileSize", 10, VarType::Integer,
                 "The longest path FileName may receive, 1 to 32767"},
                [](C& c) { return int16_t(c.settings_.maxFileSize); },
                [](C& c, const Variant& v) {
                    // Same order as in the saved form's writer: 0 or 32768 is refused before the
                    // stored limit changes.
                    validMaxFileSize(v.toLong());
                    c.settings_.maxFileSize = v.toLong();
                },
                number(&S::maxFileSize, d.maxFileSize, validMaxFileSize))
            .method({"ShowOpen", 20, VarType::Empty, "Asks for a file to open"},
                    [](C& c, std::span<Variant>) { c.showFileDialog(DialogKind::Open); })
            .method({"ShowSave", 21, VarType::Empty, "Asks for a name to save under"},
                    [](C& c, std::span<Variant>) { c.showFileDialog(DialogKind::Save); });
    return decl;
}

// The base class sets up its part first; then the title of an earlier answer is cleared and the
// control gets its fixed square size.
void CommonDialog::initProperties() {
    Component::initProperties();
    fileTitle_.clear();
    setExtent(kSizeTwips, kSizeTwips);
}

// The box keeps its size whatever the designer drags it to.
void CommonDialog::resize() {
    keepFixedExtent(kSizeTwips, kSizeTwips);
}

// Switching between design and user mode decides whether the control can be seen, so the window
// and the picture are both brought up to date. Other ambient properties have no effect here.
void CommonDialog::ambientChanged(std::string_view name) {
    if (name == container::kAmbientUserMode) {
        showSiteWindow();
        invalidate();
    }
}

// Does nothing while there is no site or the site has no window yet. SW_SHOWNA shows the window
// without activating it, so returning to design mode does not take the focus.
void CommonDialog::showSiteWindow() {
    win::HWND hwnd = site() != nullptr ? site()->containerWindow() : win::HWND{};
    if (hwnd) {
        win::ShowWindow(hwnd, userMode() ? win::SW_HIDE : win::SW_SHOWNA);
    }
}

void CommonDialog::paint(win::HDC dc, const win::RECT& bounds) {
    if (userMode()) {
        return;
    }
    // A raised face holding a small window with a title bar and an open folder.
    win::FillRect(dc, &bounds, win::GetSysColorBrush(win::COLOR_BTNFACE));
    // DrawEdge takes a rectangle it may modify, so it gets a copy and bounds stays usable below.
    win::RECT edge = bounds;
    win::DrawEdge(dc, &edge, win::EDGE_RAISED, win::BF_RECT);
    // Each call creates its brush and deletes it again, which keeps repeated painting from using
    // up GDI objects. The face above uses a system brush, which is not the caller's to delete.
    auto fill = [dc](win::RECT r, win::COLORREF colour) {
        win::HGDIOBJ brush = win::CreateSolidBrush(colour);
        win::FillRect(dc, &r, brush);
        win::DeleteObject(brush);
    };
    const int x = bounds.left + 6, y = bounds.top + 6;
    // The order of the fills matters because later ones cover earlier ones. White inset by one
    // pixel leaves a black border, the blue strip from y + 1 to y + 5 is a title bar four pixels
    // high, and the last two form the folder's tab and body.
    fill({x, y, x + 20, y + 19}, win::RGB(0, 0, 0));
    fill({x + 1, y + 1, x + 19, y + 18}, win::RGB(255, 255, 255));
    fill({x + 1, y + 1, x + 19, y + 5}, win::RGB(0, 0, 128));
    fill({x + 4, y + 8, x + 9, y + 10}, win::RGB(128, 128, 0));
    fill({x + 4, y + 10, x + 16, y + 16}, win::RGB(255, 255, 0));
}

// Climbs from the site's window through its parents to the outermost one, so the whole form is
// disabled during the dialog and not just the control's own container. The result is null when
// there is no site or window.
win::HWND CommonDialog::ownerWindow() const {
    win::HWND hwnd = site() != nullptr ? site()->containerWindow() : win::HWND{};
    while (hwnd) {
        win::HWND parent = win::GetParent(hwnd);
        if (!parent) {
            break;
        }
        hwnd = parent;
    }
    return hwnd;
}

void CommonDialog::showFileDialog(DialogKind kind) {
    // A handler run by the dialog may drop the program's last reference to this control.
    const container::KeepAlive keepAlive(*this);
    // Declared outside the block so that the answer outlives the dialog. When the block ends, the
    // dialog is gone and the owner is released, before an error is raised or settings change.
    std::optional<DialogResult> result;
    {
        const user::DisabledWhileModal ownerDisabled(ownerWindow());
        FileDialog dialog(settings_, kind);
        result = dialog.run();
    }
    if (!result) {
        // Cancelling leaves FileName, FileTitle and FilterIndex as they were. A program hears of
        // it through an error if CancelError is set; otherwise the method just returns.
        if (settings_.cancelError) {
            container::raise(kErrCancel, "CommonDialog");
        }
        return;
    }
    // Checked before anything is stored, so a path that is too long does not replace the previous
    // answer. A path of exactly maxFileSize is accepted: with a limit of 260, 260 passes and 261
    // raises the error.
    if (result->path.size() > size_t(settings_.maxFileSize)) {
        container::raise(kErrBufferTooSmall, "CommonDialog");
    }
    settings_.fileName = result->path;
    fileTitle_ = result->title;
    // An index of 0 or less names no filter entry, so the setting keeps its former value.
    if (result->filterIndex > 0) {
        settings_.filterIndex = result->filterIndex;
    }
}

} // namespace forms::commondialog
