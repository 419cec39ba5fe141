#pragma once
// Registers the intrinsic controls ("VB.Label", "VB.CommandButton", ...) with the form loader.
// Loading this library registers them too; hosts call this to be sure of it.

namespace forms::controls {

void registerIntrinsicControls();

} // namespace forms::controls
