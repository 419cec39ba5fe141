#pragma once
// Everything of the window layer a component or host uses.

#include "platform/gdi/Gdi.h"
#include "platform/user/Focus.h"
#include "platform/user/Hooks.h"
#include "platform/user/InputRouting.h"
#include "platform/user/Keyboard.h"
#include "platform/user/LentPointer.h"
#include "platform/user/MenuCalls.h"
#include "platform/user/MenuTracker.h"
#include "platform/user/Messages.h"
#include "platform/user/PaintCalls.h"
#include "platform/user/ScriptedInput.h"
#include "platform/user/Timers.h"
#include "platform/user/UserDefs.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowProcs.h"
