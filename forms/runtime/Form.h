#pragma once
// A form: a top-level window of the class "FormworkForm" with a drawing surface, its controls
// (intrinsic ones and components on sites), its menus, and the program's event handlers. The
// window procedure is a thin router: each message goes to one small handler here.
//
// Life of a form: constructed hidden with its window; filled by the loader (or the program);
// Show raises Load once, then shows it (modal: runs its own message loop until the form is
// hidden or unloaded); unload asks QueryUnload, then Unload (either may cancel), then tells
// components Terminate and destroys the window.

#include "container/DispatchTable.h"
#include "forms/runtime/Canvas.h"
#include "forms/runtime/EventArgs.h"
#include "platform/user/UserDefs.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class ComponentSite;
class ControlsCollection;
class IntrinsicControl;
class MenuItem;

enum class BorderStyle : int16_t {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5,
};

enum class StartUpPosition : int16_t { Manual = 0, CenterOwner = 1, CenterScreen = 2, Default = 3 };

// Why a form is being unloaded (QueryUnload's UnloadMode).
enum class UnloadMode : int16_t { FormControlMenu = 0, Code = 1, AppWindows = 2, TaskManager = 3 };

class Form : public container::DispatchObject<Form> {
public:
    explicit Form(std::string name = "Form1", bool userMode = true);
    ~Form() override;
    static const container::DispatchTableBase& table();

    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    // Run time (True) or design time (False): the ambient UserMode of the form's components.
    bool userMode() const { return userMode_; }
    void setUserMode(bool v);

    win::HWND hwnd() const { return hwnd_; }
    Canvas* canvas() { return &canvas_; }
    const Canvas& canvasRef() const { return canvas_; }
    void canvasChanged();

    // Appearance.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    BorderStyle borderStyle() const { return border_; }
    void setBorderStyle(BorderStyle v);
    bool minButton() const { return minButton_; }
    void setMinButton(bool v);
    bool maxButton() const { return maxButton_; }
    void setMaxButton(bool v);
    bool controlBox() const { return controlBox_; }
    void setControlBox(bool v);
    bool showInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool v);
    StartUpPosition startUpPosition() const { return startUp_; }
    void setStartUpPosition(StartUpPosition v) { startUp_ = v; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string v) { tag_ = std::move(v); }
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool v) { keyPreview_ = v; }

    // The window's outer rectangle in twips (screen coordinates). At design time Left and Top
    // are where the form was placed (by its file, the program or the developer), wherever the
    // designer shows the window; the start-up position applies at run time only.
    int32_t leftTwips() const;
    int32_t topTwips() const;
    int32_t widthTwips() const;
    int32_t heightTwips() const;
    void moveTwips(int32_t left, int32_t top, int32_t width, int32_t height);
    bool visible() const;

    // Showing and unloading.
    void load(); // raises Load once
    bool loaded() const { return loaded_; }
    void show(bool modal = false);
    void hide();
    // Returns false when QueryUnload or Unload cancelled.
    bool unload(UnloadMode mode = UnloadMode::Code);
    bool unloaded() const { return unloaded_; }
    void refresh();
    // Shows a menu as a popup at the cursor, or at (x, y) in the form's scale.
    void popupMenu(MenuItem& menu, uint32_t flags = 0, const double* x = nullptr,
                   const double* y = nullptr);
    // The menu whose caption's shortcut ("&New<TAB>Ctrl+N") is the key with the Shift, Ctrl
    // and Alt state (1, 2, 4) clicks, when it and its menus are enabled; true when one did.
    bool menuShortcut(win::UINT vk, int shift);

    // Controls. The form keeps them alive; a control's container is another control or the
    // form (nullptr).
    void addControl(std::shared_ptr<IntrinsicControl> control,
                    IntrinsicControl* container = nullptr);
    // A control held by a component that contains controls (its window is the component's).
    void addControl(std::shared_ptr<IntrinsicControl> control, ComponentSite& holder);
    ComponentSite& addComponent(std::unique_ptr<ComponentSite> site);
    // A site tells the form once its component exists (joins Controls, events connected).
    void componentCreated(ComponentSite& site);
    // Takes a site off the form (one whose component could not be created).
    void removeComponent(ComponentSite& site);
    // Every control as the Controls collection hands it out, in load order.
    std::vector<container::ObjectRef> controlObjects() const;
    std::shared_ptr<ControlsCollection> controls();
    // By name (any case) and index (-1: not an array element); null when absent.
    container::ObjectRef control(std::string_view name, int32_t index = -1) const;
    IntrinsicControl* intrinsic(std::string_view name, int32_t index = -1) const;
    ComponentSite* component(std::string_view name, int32_t index = -1) const;
    const std::vector<std::shared_ptr<IntrinsicControl>>& intrinsics() const { return intrinsics_; }
    const std::vector<std::unique_ptr<ComponentSite>>& components() const { return components_; }

    // Menus: top-level entries in order; the form builds its menu bar from the visible ones.
    void addMenu(std::shared_ptr<MenuItem> menu);
    const std::vector<std::shared_ptr<MenuItem>>& menus() const { return menus_; }
    MenuItem* menu(std::string_view name, int32_t index = -1) const;
    void rebuildMenuBar();
    // A menu command's check mark or enabled state changed: its entry changes in place, so that
    // whoever owner-draws or otherwise reworked the form's menus keeps them; anything else
    // rebuilds the bar.
    void menuStateChanged(const MenuItem& menu);

    // Program handlers by control name (the form's own name or "Form" for the form), index
    // (-1 matches any element) and event name.
    void on(std::string_view control, std::string_view event, EventHandler handler);
    void on(std::string_view control, int32_t index, std::string_view event, EventHandler handler);
    // Delivers an event to the matching handlers (controls and sites call this).
    void dispatchEvent(std::string_view control, int32_t index, std::string_view event,
                       std::span<container::Variant> args, const container::ObjectRef& source);
    // Raises one of the form's own events.
    void raise(std::string_view event, std::span<container::Variant> args = {});

    // Focus and keys.
    IntrinsicControl* focusedControl() const;
    void focusControl(IntrinsicControl* control);
    // Moves the focus along the Tab order (intrinsic controls and components that take it).
    void focusNext(bool backwards = false);
    // Enter, Escape and Tab before the focused control sees them; true when consumed.
    bool preTranslateKey(win::UINT vk);
    // Alt+letter: the first control in Tab order whose caption marks the letter acts, else the
    // first component (in load order) that answers to it; false when none does (the menu bar
    // gets the key then).
    bool dispatchAccessKey(char letter);
    // The controls whose late-bound "Default" or "Cancel" property is True.
    container::ObjectRef defaultButton() const;
    container::ObjectRef cancelButton() const;

    // Design time: controls take no input, and a click chooses a control (or the form itself)
    // for the designer, which listens here.
    using DesignSelectHandler = std::function<void(const std::string& name, int32_t index)>;
    void setDesignSelectHandler(DesignSelectHandler handler) { designSelect_ = std::move(handler); }
    void designSelect(const std::string& name, int32_t index);
    // Design time: the control the designer has chosen, drawn with sizing handles around it
    // (none for the form itself).
    void setDesignSelection(std::string name, int32_t index = -1);
    // The windowless control under a point in client pixels, the one on top first; null when
    // there is none. At run time lines and shapes let clicks through to the form, as they
    // have no events of their own; at design time they can be chosen like any control. With a
    // holder: the windowless controls that component holds, the point in its window's pixels.
    IntrinsicControl* windowlessAt(int x, int y, const ComponentSite* holder = nullptr) const;
    // Mouse input over a windowless control is the control's: its mouse events, Click and
    // DblClick, with the position relative to the control in the form's scale (x and y in the
    // pixels of the window the control is drawn in).
    void mouseOnWindowless(IntrinsicControl& control, win::UINT msg, win::WPARAM wParam, int x,
                           int y);

    // The window procedure's handlers.
    win::LRESULT handle(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

    // Components' ambients and their persistence go through the form.
    uint32_t backColor() const { return canvas_.backColor(); }
    uint32_t foreColor() const { return canvas_.foreColor(); }

private:
    void createWindow();
    void applyStyle();
    void place(std::shared_ptr<IntrinsicControl> control, IntrinsicControl* container,
               ComponentSite* holder);
    void connectEvents(const container::ObjectRef& object, std::string name, int32_t index);
    void onPaint();
    void onSize();
    void onClose();
    void onCommand(win::UINT id);
    void onMouse(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
    void onKey(win::UINT msg, win::WPARAM wParam);
    void paintWindowless(win::HDC dc);
    void paintSelection(win::HDC dc);
    void terminateComponents();
    void runModalLoop();
    MenuItem* menuByCommand(win::UINT id) const;
    win::HMENU buildPopup(MenuItem& menu);
    void connectMenu(const std::shared_ptr<MenuItem>& menu);
    void destroyMenus();
    // The first placement of a shown form: centred in the screen's work area when asked, and
    // in any case moved inside it (at its top-left corner when the form is the bigger).
    void placeInWorkArea(bool centred);

    std::string name_;
    bool userMode_ = true;
    win::HWND hwnd_;
    Canvas canvas_;
    std::string caption_;
    BorderStyle border_ = BorderStyle::Sizable;
    bool minButton_ = true;
    bool maxButton_ = true;
    bool controlBox_ = true;
    bool showInTaskbar_ = true;
    bool keyPreview_ = false;
    StartUpPosition startUp_ = StartUpPosition::Manual;
    win::POINT designPlace_{}; // twips, the last placement asked for
    std::string tag_;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool shownOnce_ = false;
    bool modal_ = false;
    std::vector<std::shared_ptr<IntrinsicControl>> intrinsics_;
    std::vector<std::unique_ptr<ComponentSite>> components_;
    std::vector<container::ObjectRef> order_; // Controls collection order
    std::vector<std::shared_ptr<MenuItem>> menus_;
    win::HMENU menuBar_;
    std::vector<win::HMENU> loosePopups_; // popups of hidden top-level menus, not on the bar
    win::UINT nextCommand_ = 100;
    std::shared_ptr<ControlsCollection> controls_;
    struct HandlerKey {
        std::string control; // lower case
        int32_t index;
        std::string event; // lower case
        EventHandler handler;
    };
    std::vector<HandlerKey> handlers_;
    IntrinsicControl* focus_ = nullptr;
    DesignSelectHandler designSelect_;
    std::string selectedName_;
    int32_t selectedIndex_ = -1;
};

// Forms by window handle (the router's lookup); null for other windows.
Form* formOfWindow(win::HWND hwnd);
// The window class of forms.
inline constexpr const char* kFormWindowClass = "FormworkForm";

} // namespace forms
