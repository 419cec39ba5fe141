/*
 * Registers the window classes the platform itself needs, two directly with the default window
 * procedure and the rest through their own modules, so it has to run before a window of these
 * classes is created.
 */
#include "platform/user/BuiltinClasses.h"

#include "platform/gdi/SysColor.h"
#include "platform/user/Button.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Messages.h"
#include "platform/user/PopupWindow.h"
#include "platform/user/WindowClass.h"

namespace user {

void registerBuiltinClasses() {
    // A background of a system colour index plus one is the Win32 way to name a colour in place of
    // a brush.
    registerSystemClass("#32769", win::DefWindowProcA, 0, win::HGDIOBJ{win::COLOR_DESKTOP + 1});
    registerSystemClass("Shell_TrayWnd", win::DefWindowProcA, 0,
                        win::HGDIOBJ{win::COLOR_3DFACE + 1});
    registerPopupMenuClass();
    registerButtonClass();
    registerMessageBoxClass();
}

} // namespace user
