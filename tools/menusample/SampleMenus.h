#pragma once
// The sample's menus: the menu bar (&File, &Edit, &View with a nested popup, a disabled entry,
// a checked entry and an owner-drawn colour popup in two columns) and the context menu.

#include "platform/user/User.h"

#include <string>

namespace menusample {

enum Command : win::UINT {
    kNew = 100,
    kOpen = 101,
    kClose = 102, // disabled
    kRecent1 = 110,
    kRecent2 = 111,
    kExit = 199,
    kUndo = 200,
    kCut = 201,
    kCopy = 202,
    kPaste = 203,
    kStatusBar = 300, // checked
    kToolbar = 301,
    kColourFirst = 310, // the owner-drawn colours, 310..315
    kProperties = 400,
};

struct SampleMenus {
    win::HMENU bar;
    win::HMENU view;
    win::HMENU colours;
    win::HMENU context;
};

SampleMenus buildMenus();
// The caption of a command as its menu shows it ("&New", "Red"), empty for an unknown one.
std::string captionOf(win::UINT command);
// A caption as plain text, without its access-key markers: "&New" -> "New", "Save && E&xit" ->
// "Save & Exit".
std::string plainCaption(const std::string& caption);
int colourCount();
win::COLORREF colourOf(win::DWORD itemData);
const char* colourName(win::DWORD itemData);

} // namespace menusample
