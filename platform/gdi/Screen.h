#pragma once
// What the drawing layer knows of the screen: its size in pixels and its scale. The display back
// end reports both at start-up; FORMWORK_SCALE (1, 1.5, 2, ...) overrides the scale. Logical
// pixels per inch are 96 x scale, so sizes derived from points (fonts, twips) follow the scale.

#include "platform/kernel/Handles.h"

namespace win {

// The scale in force: FORMWORK_SCALE when set to a number from 1 to 4, else what the display
// reported, else 1.
double displayScale();
// What the display back end measured (ignored while FORMWORK_SCALE is set).
void setDisplayScale(double scale);
// 96 x scale, rounded.
int logicalDpi();
// Points to pixels at the logical resolution, rounded to nearest.
int pointsToPixels(double points);

// Icon sizes for the scale: menus pick 16, 24 or 32; small icons 16 x scale, large 32 x scale.
int menuIconSize();
int smallIconSize();
int largeIconSize();

SIZE screenSize();
void setScreenSize(SIZE size);

} // namespace win
