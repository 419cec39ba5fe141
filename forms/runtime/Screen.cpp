/*
 * Answers late-bound queries about screen size and density. The object holds no state: each getter
 * first calls ensureDisplay, then reads the current metrics, so nothing is cached between calls.
 */
#include "forms/runtime/Screen.h"

#include "forms/runtime/Canvas.h"
#include "platform/gdi/Screen.h"
#include "platform/user/DisplayLink.h"

namespace forms {

using container::Variant;
using container::VarType;

const container::DispatchTableBase& ScreenObject::table() {
    static const auto t =
        container::DispatchTable<ScreenObject>("Screen", "_Screen", "The screen")
            .property({"Width", 1, VarType::Single, "Screen width in twips"},
                      [](ScreenObject&) {
                          // Has to come before the metrics are read, here and in the other
                          // getters, as each may be the first to run.
                          user::link::ensureDisplay();
                          // Pixels times twips per pixel: 1920 pixels at 15 twips give 28800.
                          return Variant(float(win::screenSize().cx * twipsPerPixelX()));
                      })
            .property({"Height", 2, VarType::Single, "Screen height in twips"},
                      [](ScreenObject&) {
                          user::link::ensureDisplay();
                          return Variant(float(win::screenSize().cy * twipsPerPixelY()));
                      })
            .property({"TwipsPerPixelX", 3, VarType::Single, "Twips in one pixel across"},
                      [](ScreenObject&) {
                          user::link::ensureDisplay();
                          return Variant(float(twipsPerPixelX()));
                      })
            .property({"TwipsPerPixelY", 4, VarType::Single, "Twips in one pixel down"},
                      [](ScreenObject&) {
                          user::link::ensureDisplay();
                          return Variant(float(twipsPerPixelY()));
                      });
    return t;
}

// Created on the first call; the static pointer keeps the object alive after callers drop their
// copies.
std::shared_ptr<ScreenObject> screen() {
    static const std::shared_ptr<ScreenObject> s = std::make_shared<ScreenObject>();
    return s;
}

} // namespace forms
