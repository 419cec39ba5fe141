#include "forms/commondialog/CommonDialog.h"

#include "forms/commondialog/FileDialog.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <limits>

namespace forms::commondialog {

using container::DispatchTable;
using container::PropertyBag;
using container::Variant;
using container::VarType;

namespace {

enum : container::DispId {
    DISPID_DIALOGTITLE = 1,
    DISPID_FILTER,
    DISPID_FILTERINDEX,
    DISPID_DEFAULTEXT,
    DISPID_INITDIR,
    DISPID_FILENAME,
    DISPID_FILETITLE,
    DISPID_CANCELERROR,
    DISPID_FLAGS,
    DISPID_MAXFILESIZE,
    DISPID_SHOWOPEN = 20,
    DISPID_SHOWSAVE,
};

// A saved value that does not convert falls back to the default: loading raises nothing.
template <class T, class Convert>
T saved(const PropertyBag& bag, std::string_view name, T fallback, Convert convert) {
    try {
        return convert(bag.read(name, Variant(fallback)));
    } catch (const win::RuntimeError&) {
        return fallback;
    }
}

// Re-enables the program's window when the dialog is over, however it ends.
class OwnerDisabled {
public:
    explicit OwnerDisabled(win::HWND owner) : owner_(owner) {
        if (owner_ && win::IsWindowEnabled(owner_)) {
            win::EnableWindow(owner_, 0);
        } else {
            owner_ = {};
        }
    }
    ~OwnerDisabled() {
        if (owner_ && win::IsWindow(owner_)) {
            win::EnableWindow(owner_, 1);
        }
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

private:
    win::HWND owner_;
};

} // namespace

const container::DispatchTableBase& CommonDialog::table() {
    using C = CommonDialog;
    using S = DialogSettings;
    static const auto [titleGet, titleLet] = textMember(&S::dialogTitle, "DialogTitle");
    static const auto [filterGet, filterLet] = textMember(&S::filter, "Filter");
    static const auto [extGet, extLet] = textMember(&S::defaultExt, "DefaultExt");
    static const auto [dirGet, dirLet] = textMember(&S::initDir, "InitDir");
    static const auto [nameGet, nameLet] = textMember(&S::fileName, "FileName");
    static const auto t =
        DispatchTable<C>("CommonDialog", "_DCommonDialog", "Common dialog control")
            .property({"DialogTitle", DISPID_DIALOGTITLE, VarType::String,
                       "The dialog's title; empty: \"Open\" or \"Save As\""},
                      titleGet, titleLet)
            .property({"Filter", DISPID_FILTER, VarType::String,
                       "Pairs of description and patterns: \"Text (*.txt)|*.txt|All|*.*\""},
                      filterGet, filterLet)
            .property(
                {"FilterIndex", DISPID_FILTERINDEX, VarType::Integer,
                 "The filter entry shown first, from 1; the entry chosen after a dialog"},
                [](C& c) { return Variant(int16_t(c.settings_.filterIndex)); },
                [](C& c, const Variant& v) { c.setFilterIndex(v.toInteger()); })
            .property({"DefaultExt", DISPID_DEFAULTEXT, VarType::String,
                       "Extension given to a name typed without one: \"txt\", \".txt\" or "
                       "\"*.txt\""},
                      extGet, extLet)
            .property({"InitDir", DISPID_INITDIR, VarType::String,
                       "The folder the dialog opens in; empty: the current folder"},
                      dirGet, dirLet)
            .property({"FileName", DISPID_FILENAME, VarType::String,
                       "The name shown first; the full path picked after a dialog"},
                      nameGet, nameLet)
            .property(
                {"FileTitle", DISPID_FILETITLE, VarType::String,
                 "The name part of the file picked, without its folder"},
                [](C& c) { return Variant(c.fileTitle_); },
                [](C& c, const Variant& v) { c.setFileTitle(v.toString()); })
            .property(
                {"CancelError", DISPID_CANCELERROR, VarType::Boolean,
                 "True: cancelling a dialog raises error 32755"},
                [](C& c) { return Variant(c.settings_.cancelError); },
                [](C& c, const Variant& v) {
                    c.settings_.cancelError = v.toBool();
                    c.stored("CancelError");
                })
            .property(
                {"Flags", DISPID_FLAGS, VarType::Long,
                 "2 asks before replacing a file, 2048 the folder and 4096 the file must exist; 4 "
                 "leaves out the read-only box (these dialogs have none)"},
                [](C& c) { return Variant(c.settings_.flags); },
                [](C& c, const Variant& v) {
                    c.settings_.flags = v.toLong();
                    c.stored("Flags");
                })
            .property(
                {"MaxFileSize", DISPID_MAXFILESIZE, VarType::Integer,
                 "The longest path FileName may receive, 1 to 32767"},
                [](C& c) { return Variant(int16_t(c.settings_.maxFileSize)); },
                [](C& c, const Variant& v) { c.setMaxFileSize(v.toLong()); })
            .method({"ShowOpen", DISPID_SHOWOPEN, VarType::Empty, "Asks for a file to open"},
                    [](C& c, std::span<Variant>) {
                        c.showFileDialog(DialogKind::Open);
                        return Variant();
                    })
            .method({"ShowSave", DISPID_SHOWSAVE, VarType::Empty, "Asks for a name to save under"},
                    [](C& c, std::span<Variant>) {
                        c.showFileDialog(DialogKind::Save);
                        return Variant();
                    });
    return t;
}

std::pair<CommonDialog::Table::Get, CommonDialog::Table::Let>
CommonDialog::textMember(std::string DialogSettings::*field, const char* name) {
    return {[field](CommonDialog& c) { return Variant(c.settings_.*field); },
            [field, name](CommonDialog& c, const Variant& v) {
                c.settings_.*field = v.toString();
                c.stored(name);
            }};
}

container::ClassInfo CommonDialog::classInfo() {
    container::ClassInfo info;
    info.progId = PROG_ID;
    info.clsid = "{5C0B7E42-9D1F-4A36-B8E5-2F7A6C3D9E11}";
    info.typeName = "Common Dialog Control";
    info.typeLibName = "MSComDlg";
    info.typeLibId = "{5C0B7E42-9D1F-4A36-B8E5-2F7A6C3D9E10}";
    info.typeLibVersion = "1.0";
    info.typeLibHelp = "Common Dialog Control";
    info.miscStatus = container::OLEMISC_INVISIBLEATRUNTIME |
                      container::OLEMISC_ACTIVATEWHENVISIBLE | container::OLEMISC_INSIDEOUT |
                      container::OLEMISC_CANTLINKINSIDE | container::OLEMISC_RECOMPOSEONRESIZE |
                      container::OLEMISC_SETCLIENTSITEFIRST;
    info.insertable = false;
    info.isControl = true;
    info.create = [] { return std::make_shared<CommonDialog>(); };
    return info;
}

void CommonDialog::stored(std::string_view name) {
    propertyChanged(name);
}

void CommonDialog::setFilterIndex(int32_t index) {
    if (index < 0) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    settings_.filterIndex = index;
    stored("FilterIndex");
}

void CommonDialog::setMaxFileSize(int32_t size) {
    if (size < 1 || size > std::numeric_limits<int16_t>::max()) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    settings_.maxFileSize = size;
    stored("MaxFileSize");
}

void CommonDialog::setFileTitle(const std::string& title) {
    // The title is the dialog's answer; a program only reads it.
    if (userMode()) {
        throw win::RuntimeError(win::err::SetNotSupportedAtRuntime);
    }
    fileTitle_ = title;
}

void CommonDialog::initProperties() {
    settings_ = DialogSettings{};
    fileTitle_.clear();
    setExtent(kSizeTwips, kSizeTwips);
}

void CommonDialog::readProperties(const PropertyBag& bag) {
    const DialogSettings d;
    auto text = [](const Variant& v) { return v.toString(); };
    auto number = [](const Variant& v) { return v.toLong(); };
    settings_.dialogTitle = saved(bag, "DialogTitle", d.dialogTitle, text);
    settings_.filter = saved(bag, "Filter", d.filter, text);
    settings_.defaultExt = saved(bag, "DefaultExt", d.defaultExt, text);
    settings_.initDir = saved(bag, "InitDir", d.initDir, text);
    settings_.fileName = saved(bag, "FileName", d.fileName, text);
    settings_.cancelError =
        saved(bag, "CancelError", d.cancelError, [](const Variant& v) { return v.toBool(); });
    settings_.flags = saved(bag, "Flags", d.flags, number);
    int32_t index = saved(bag, "FilterIndex", d.filterIndex, number);
    settings_.filterIndex = index >= 0 ? index : d.filterIndex;
    int32_t size = saved(bag, "MaxFileSize", d.maxFileSize, number);
    settings_.maxFileSize =
        size >= 1 && size <= std::numeric_limits<int16_t>::max() ? size : d.maxFileSize;
}

void CommonDialog::writeProperties(PropertyBag& bag) const {
    const DialogSettings d;
    const DialogSettings& s = settings_;
    bag.write("DialogTitle", Variant(s.dialogTitle), Variant(d.dialogTitle));
    bag.write("Filter", Variant(s.filter), Variant(d.filter));
    bag.write("FilterIndex", Variant(int16_t(s.filterIndex)), Variant(int16_t(d.filterIndex)));
    bag.write("DefaultExt", Variant(s.defaultExt), Variant(d.defaultExt));
    bag.write("InitDir", Variant(s.initDir), Variant(d.initDir));
    bag.write("FileName", Variant(s.fileName), Variant(d.fileName));
    bag.write("CancelError", Variant(s.cancelError), Variant(d.cancelError));
    bag.write("Flags", Variant(s.flags), Variant(d.flags));
    bag.write("MaxFileSize", Variant(int16_t(s.maxFileSize)), Variant(int16_t(d.maxFileSize)));
}

void CommonDialog::resize() {
    // The box keeps its size whatever the designer drags it to.
    if (resizing_) {
        return;
    }
    resizing_ = true;
    setExtent(kSizeTwips, kSizeTwips);
    resizing_ = false;
}

void CommonDialog::ambientChanged(std::string_view name) {
    if (name == container::AMBIENT_USERMODE) {
        showSiteWindow();
        invalidate();
    }
}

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
    win::RECT edge = bounds;
    win::DrawEdge(dc, &edge, win::EDGE_RAISED, win::BF_RECT);
    auto fill = [dc](win::RECT r, win::COLORREF colour) {
        win::HGDIOBJ brush = win::CreateSolidBrush(colour);
        win::FillRect(dc, &r, brush);
        win::DeleteObject(brush);
    };
    const int x = bounds.left + 6, y = bounds.top + 6;
    fill({x, y, x + 20, y + 19}, win::RGB(0, 0, 0));
    fill({x + 1, y + 1, x + 19, y + 18}, win::RGB(255, 255, 255));
    fill({x + 1, y + 1, x + 19, y + 5}, win::RGB(0, 0, 128));
    fill({x + 4, y + 8, x + 9, y + 10}, win::RGB(128, 128, 0));
    fill({x + 4, y + 10, x + 16, y + 16}, win::RGB(255, 255, 0));
}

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
    auto self = weak_from_this().lock();
    std::optional<DialogResult> result;
    {
        OwnerDisabled owner(ownerWindow());
        FileDialog dialog(settings_, kind);
        result = dialog.run();
    }
    if (!result) {
        if (settings_.cancelError) {
            throw win::RuntimeError(kErrCancel, "Cancel was selected.", "CommonDialog");
        }
        return;
    }
    if (result->path.size() > size_t(settings_.maxFileSize)) {
        throw win::RuntimeError(kErrBufferTooSmall, "Buffer too small", "CommonDialog");
    }
    settings_.fileName = result->path;
    fileTitle_ = result->title;
    if (result->filterIndex > 0) {
        settings_.filterIndex = result->filterIndex;
    }
}

} // namespace forms::commondialog
