#pragma once
// Frames and picture boxes hold controls; the windowless ones among them (labels, lines,
// shapes, images) are painted by the holder after its own drawing, in load order.

#include "forms/runtime/IntrinsicControl.h"

namespace forms::controls {

void paintWindowlessChildren(win::HDC dc, IntrinsicControl& holder);

} // namespace forms::controls
