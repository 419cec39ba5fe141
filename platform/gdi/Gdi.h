#pragma once
// Everything of the drawing layer a component uses.

#include "platform/gdi/Dc.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Screen.h"
#include "platform/gdi/SysColor.h"
#include "platform/gdi/Text.h"
