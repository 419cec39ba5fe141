/*
 * Fills in the structures for the colour and file dialogs, runs the dialog and turns the answer
 * into a property change or a path. The file dialog also keeps the last chosen name and folder in
 * one static record: the folder is where the next dialog starts, and a cancelled dialog leaves
 * both as they were.
 */
#include "menus/control/FileColor.h"

#include "container/Dispatch.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/CommonDialogCalls.h"

#include <array>
#include <cstring>
#include <vector>

namespace menus {

namespace {

struct Remembered {
    std::string fileName;
    std::string folder;
};

Remembered& remembered() {
    static Remembered r;
    return r;
}

// A missing owner and one whose hWnd cannot be read both give the null handle, so the dialog opens
// without an owner instead of failing.
win::HWND windowOf(const container::ObjectRef& owner) {
    if (!owner) {
        return {};
    }
    try {
        return win::HWND(static_cast<uint32_t>(owner->get("hWnd").toLong()));
    } catch (const win::RuntimeError&) {
        return {};
    }
}

} // namespace

bool showColorDialog(const container::ObjectRef& owner, const container::ObjectRef& target) {
    std::array<win::COLORREF, 16> custom{};
    win::CHOOSECOLORA cc;
    cc.lStructSize = win::kChooseColorSize32;
    cc.hwndOwner = windowOf(owner);
    cc.hInstance = win::GetModuleHandleA(nullptr);
    cc.Flags = win::CC_SOLIDCOLOR;
    cc.lpCustColors = custom.data();
    if (!win::ChooseColorA(&cc)) {
        return false;
    }
    if (target) {
        target->let("BackColor", container::Variant(static_cast<int32_t>(cc.rgbResult)));
    }
    return true;
}

std::string showFileDialog(const container::ObjectRef& owner, int kind, const std::string& title,
                           const std::string& initialName, const std::string& filter,
                           const std::string& defaultExt) {
    constexpr size_t kFileSize = 250;
    std::vector<char> file(kFileSize + 1, '\0');
    // At most 249 bytes are copied, so a longer name is cut and the zeros left in the buffer still
    // end the text.
    std::memcpy(file.data(), initialName.data(), std::min(initialName.size(), kFileSize - 1));
    std::vector<char> fileTitle(256, '\0');
    // The filter's pairs end with an empty string.
    const std::string filterText = filter + std::string(2, '\0');
    Remembered& r = remembered();
    win::OPENFILENAMEA ofn;
    ofn.lStructSize = win::kOpenFileNameSize32;
    ofn.hwndOwner = windowOf(owner);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = kFileSize;
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = 255;
    ofn.lpstrFilter = filter.empty() ? nullptr : filterText.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrInitialDir = r.folder.empty() ? nullptr : r.folder.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    const bool open = kind == 1;
    ofn.Flags = open ? win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY
                     : win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT;
    const bool chosen = open ? win::GetOpenFileNameA(&ofn) : win::GetSaveFileNameA(&ofn);
    if (!chosen) {
        return {};
    }
    const std::string path(file.data(), ::strnlen(file.data(), file.size()));
    const size_t offset = std::min<size_t>(ofn.nFileOffset, path.size());
    r.fileName = path.substr(offset);
    if (offset > 0) {
        r.folder = path.substr(0, offset);
    }
    return path;
}

// The reference is to the live record, so a later choice or forgetChosenFile changes the text
// behind it.
const std::string& lastChosenFileName() {
    return remembered().fileName;
}

const std::string& lastChosenFolder() {
    return remembered().folder;
}

void forgetChosenFile() {
    remembered() = {};
}

} // namespace menus
