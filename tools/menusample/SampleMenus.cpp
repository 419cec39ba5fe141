/*
 * Builds the sample's menus and answers what a command is called and what colour an entry has. Two
 * static tables feed it: captions keyed by command identifier, and colours keyed by position. Menu
 * text comes from captionOf, so the menus and the code that reports a chosen command share one
 * wording. A colour's position gives its command, counted from kColourFirst, and also travels as
 * the entry's item data, from which colourOf and colourName find what to paint.
 */
#include "tools/menusample/SampleMenus.h"

#include <map>

namespace menusample {

namespace {

struct Colour {
    const char* name;
    win::COLORREF value;
};

// The order fixes the identifiers: Blue, at position 2, is command 312. captionOf tests this range
// before the caption table, so the range must stay clear of other commands, the next being
// kProperties at 400.
constexpr Colour kColours[] = {
    {"Red", win::RGB(192, 0, 0)},      {"Green", win::RGB(0, 128, 0)},
    {"Blue", win::RGB(0, 0, 192)},     {"Yellow", win::RGB(224, 192, 0)},
    {"Purple", win::RGB(128, 0, 128)}, {"Grey", win::RGB(128, 128, 128)},
};

const std::map<win::UINT, std::string>& captions() {
    static const std::map<win::UINT, std::string> table = {
        {kNew, "&New"},
        {kOpen, "&Open..."},
        {kClose, "&Close"},
        {kRecent1, "&1 readme.txt"},
        {kRecent2, "&2 notes.txt"},
        {kExit, "E&xit"},
        {kUndo, "&Undo"},
        {kCut, "Cu&t"},
        {kCopy, "&Copy"},
        {kPaste, "&Paste"},
        {kStatusBar, "&Status Bar"},
        {kToolbar, "&Toolbar"},
        {kProperties, "P&roperties"},
    };
    return table;
}

void add(win::HMENU menu, win::UINT command, const char* shortcut = nullptr, win::UINT flags = 0) {
    std::string text = captionOf(command);
    if (shortcut) {
        text += std::string("\t") + shortcut;
    }
    win::AppendMenuA(menu, win::MF_STRING | flags, command, text.c_str());
}

void separator(win::HMENU menu) {
    win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
}

win::HMENU fileMenu() {
    win::HMENU file = win::CreatePopupMenu();
    win::HMENU recent = win::CreatePopupMenu();
    add(recent, kRecent1);
    add(recent, kRecent2);
    add(file, kNew, "Ctrl+N");
    add(file, kOpen, "Ctrl+O");
    add(file, kClose, nullptr, win::MF_GRAYED);
    separator(file);
    // With MF_POPUP the identifier argument carries the handle of the submenu, which then belongs
    // to the menu it was added to.
    win::AppendMenuA(file, win::MF_POPUP, recent.value, "Recent &Files");
    separator(file);
    add(file, kExit);
    return file;
}

win::HMENU editMenu() {
    win::HMENU edit = win::CreatePopupMenu();
    add(edit, kUndo, "Ctrl+Z");
    separator(edit);
    add(edit, kCut, "Ctrl+X");
    add(edit, kCopy, "Ctrl+C");
    add(edit, kPaste, "Ctrl+V");
    return edit;
}

win::HMENU colourMenu() {
    win::HMENU colours = win::CreatePopupMenu();
    for (int i = 0; i < colourCount(); ++i) {
        // The second half of the colours starts a new column.
        win::UINT flags = win::MF_OWNERDRAW | (i == colourCount() / 2 ? win::MF_MENUBARBREAK : 0);
        // An owner-drawn entry has no text; the last argument is its item data, here the position
        // in kColours. With six colours the break falls at position 3, Yellow.
        win::AppendMenuA(colours, flags, kColourFirst + static_cast<win::UINT>(i), win::LONG{i});
    }
    return colours;
}

} // namespace

SampleMenus buildMenus() {
    SampleMenus m;
    m.bar = win::CreateMenu();
    m.view = win::CreatePopupMenu();
    m.colours = colourMenu();
    add(m.view, kStatusBar, nullptr, win::MF_CHECKED);
    add(m.view, kToolbar);
    separator(m.view);
    win::AppendMenuA(m.view, win::MF_POPUP, m.colours.value, "C&olours");
    win::AppendMenuA(m.bar, win::MF_POPUP, fileMenu().value, "&File");
    win::AppendMenuA(m.bar, win::MF_POPUP, editMenu().value, "&Edit");
    win::AppendMenuA(m.bar, win::MF_POPUP, m.view.value, "&View");
    m.context = win::CreatePopupMenu();
    add(m.context, kCut);
    add(m.context, kCopy);
    add(m.context, kPaste);
    separator(m.context);
    add(m.context, kProperties);
    return m;
}

// Each "&" is dropped and the character after it copied unexamined, so "&&&Both" gives "&" from
// the first pair, then "B" from the second: "&Both". A final "&" marks nothing and stays.
std::string plainCaption(const std::string& caption) {
    std::string plain;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i; // the marker goes; what it marks (a second "&" included) stays
        }
        plain += caption[i];
    }
    return plain;
}

std::string captionOf(win::UINT command) {
    if (command >= kColourFirst && command < kColourFirst + static_cast<win::UINT>(colourCount())) {
        return colourName(command - kColourFirst);
    }
    auto it = captions().find(command);
    return it == captions().end() ? std::string() : it->second;
}

int colourCount() {
    return static_cast<int>(std::size(kColours));
}

win::COLORREF colourOf(win::DWORD itemData) {
    // A position outside the table gives 0, which is black.
    return itemData < std::size(kColours) ? kColours[itemData].value : 0;
}

const char* colourName(win::DWORD itemData) {
    return itemData < std::size(kColours) ? kColours[itemData].name : "";
}

} // namespace menusample
