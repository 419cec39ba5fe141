#pragma once
// The base of the form host's own controls (buttons, text boxes, lists, ...): identity (Name,
// Index), placement in the container's scale, Visible, Enabled, Tag, tab order, Container,
// Parent, hWnd, and the events every control raises. A control either owns a child window (of
// the class "FormworkControl", whose procedure hands each message to the control) or is
// windowless and painted by its container (lines, shapes, images, labels may choose this).
//
// A concrete control derives through the dispatch table helper:
//
//   class CommandButton : public container::DispatchObject<CommandButton, IntrinsicControl> {
//   public:
//       CommandButton() { setClassName("VB.CommandButton"); }
//       static const container::DispatchTableBase& table();  // addControlMembers(...) + own
//   };

#include "container/Dispatch.h"
#include "container/PropertyBag.h"
#include "platform/user/UserDefs.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace forms {

class Canvas;
class ComponentSite;
class Form;

class IntrinsicControl : public container::Dispatch {
public:
    IntrinsicControl();
    ~IntrinsicControl() override;

    const std::string& className() const { return className_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int32_t index() const { return index_; }
    void setIndex(int32_t index) { index_ = index; }

    // Placement in twips relative to the container's client area.
    win::RECT boundsTwips() const { return {left_, top_, left_ + width_, top_ + height_}; }
    void setBoundsTwips(int32_t left, int32_t top, int32_t width, int32_t height);
    // Placement in the container's scale (what Left, Top, Width and Height read and write).
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void move(double left, double top, double width, double height);
    void takeFocus();
    void refresh();
    // The control's rectangle in its container's client pixels.
    win::RECT pixelBounds() const;

    bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool v);
    const std::string& tag() const { return tag_; }
    void setTag(std::string v) { tag_ = std::move(v); }
    int16_t tabIndex() const { return tabIndex_; }
    void setTabIndex(int16_t v) { tabIndex_ = v; }
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool v) { tabStop_ = v; }

    // The form the control is on, and the control that holds it (a frame or picture box);
    // nullptr when the form itself holds it.
    Form* form() const { return form_; }
    IntrinsicControl* containerControl() const { return container_; }
    // The component that holds it (a 3-D panel, ...); nullptr otherwise.
    ComponentSite* containerSite() const { return containerSite_; }
    container::ObjectRef parentObject() const;
    container::ObjectRef containerObject() const;
    // The canvas whose scale Left/Top/Width/Height use: the container's, else the form's.
    const Canvas* containerCanvas() const;
    // Controls that hold other controls (frames, picture boxes) say so and give their canvas.
    virtual bool isContainer() const { return false; }
    virtual Canvas* canvas() { return nullptr; }

    win::HWND hwnd() const { return hwnd_; }
    // Windowless controls are painted by their container, in z-order, after its own drawing.
    virtual bool windowless() const { return false; }
    // Called by the form when the control is placed; creates the child window unless the
    // control is windowless. A control held by a component has its window in the component's.
    void attach(Form& form, IntrinsicControl* container, ComponentSite* containerSite = nullptr);
    void detach();

    // What the child window does. paint draws the client area (windowless controls: the
    // context's origin is at the control's top-left corner).
    virtual void paint(win::HDC dc, const win::RECT& client);
    // A message before the default handling; return true with result set when handled.
    virtual bool handleMessage(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                               win::LRESULT& result);
    // Takes the keyboard focus in the Tab order; default: a window, TabStop, Visible, Enabled.
    virtual bool canFocus() const;
    // Whether Tab stops here; a group that is one stop (option buttons) keeps all but one out.
    virtual bool takesTabStop() const { return true; }
    // Whether the control keeps Enter, Escape or Tab for itself (multi-line text boxes).
    virtual bool wantsKey(win::UINT vk) const;
    // Enter on the form with this as the default button, Escape as the cancel button, or an
    // access key: by default raises Click.
    virtual void performClick();
    // The control was placed or moved: child windows follow.
    virtual void placed() {}
    // Alt+ a letter: the upper-case letter the control's caption marks with "&" (0 for none),
    // and what the control does then (buttons click, labels and frames pass the focus on).
    virtual char accessLetter() const { return 0; }
    virtual void accessKey() {}

    // Raises an event to the handlers connected to this control (the form connects its
    // program's handlers when the control is added).
    void fire(std::string_view event, std::span<container::Variant> args = {});

    // Style bits of the child window (WS_CHILD and visibility are added).
    virtual win::DWORD windowStyle() const { return 0; }

protected:
    void setClassName(std::string name) { className_ = std::move(name); }
    void invalidate();

private:
    void updateWindowPlacement();

    std::string className_;
    std::string name_;
    int32_t index_ = -1;
    int32_t left_ = 0, top_ = 0, width_ = 1200, height_ = 495;
    bool visible_ = true;
    bool enabled_ = true;
    std::string tag_;
    int16_t tabIndex_ = 0;
    bool tabStop_ = true;
    Form* form_ = nullptr;
    IntrinsicControl* container_ = nullptr;
    ComponentSite* containerSite_ = nullptr;
    win::HWND hwnd_;
};

// The window class of intrinsic controls' child windows.
inline constexpr const char* kControlWindowClass = "FormworkControl";

} // namespace forms
