#pragma once
// Pictures of what the platform shows: one top-level window's pixels, or the whole screen with
// every shown top-level window (menus included) stacked in their order over the desktop.

#include "platform/gdi/Pixmap.h"
#include "platform/kernel/Handles.h"

#include <memory>
#include <string>

namespace user {

std::shared_ptr<gdi::Pixmap> captureScreen();
bool saveScreenPng(const std::string& path);
bool saveWindowPng(win::HWND hwnd, const std::string& path);

} // namespace user
