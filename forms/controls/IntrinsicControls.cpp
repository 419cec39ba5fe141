/*
 * Ties each control's class name to a factory that the form loader can call to create it. A static
 * initialiser runs the registration when the library loads, and a host may call the same function
 * again.
 */
#include "forms/controls/IntrinsicControls.h"

#include "forms/controls/ComboBox.h"
#include "forms/controls/CommandButton.h"
#include "forms/controls/FileLists.h"
#include "forms/controls/Frame.h"
#include "forms/controls/Graphics.h"
#include "forms/controls/Label.h"
#include "forms/controls/ListBox.h"
#include "forms/controls/PictureBox.h"
#include "forms/controls/ScrollBar.h"
#include "forms/controls/TextBox.h"
#include "forms/controls/Timer.h"
#include "forms/controls/ToggleButtons.h"
#include "forms/runtime/FormLoader.h"

namespace forms::controls {

namespace {

// For controls with a default constructor; the factory makes a new object at each call.
template <class T> void add(const char* name) {
    registerIntrinsic(name, [] { return std::make_shared<T>(); });
}

// The comma expression runs the registration for its effect and leaves true as the value to store.
const bool registeredOnLoad = (registerIntrinsicControls(), true);

} // namespace

// A host's call after loading passes the same names to registerIntrinsic again.
void registerIntrinsicControls() {
    add<Label>("VB.Label");
    add<CommandButton>("VB.CommandButton");
    add<TextBox>("VB.TextBox");
    add<CheckBox>("VB.CheckBox");
    add<OptionButton>("VB.OptionButton");
    add<ComboBox>("VB.ComboBox");
    add<ListBox>("VB.ListBox");
    add<PictureBox>("VB.PictureBox");
    add<Image>("VB.Image");
    // One class serves both scroll bars, so the direction goes to its constructor and add<T> can't
    // be used.
    registerIntrinsic("VB.HScrollBar", [] { return std::make_shared<ScrollBar>(false); });
    registerIntrinsic("VB.VScrollBar", [] { return std::make_shared<ScrollBar>(true); });
    add<Timer>("VB.Timer");
    add<Line>("VB.Line");
    add<Shape>("VB.Shape");
    add<Frame>("VB.Frame");
    add<DirListBox>("VB.DirListBox");
    add<FileListBox>("VB.FileListBox");
    (void)registeredOnLoad;
}

} // namespace forms::controls
