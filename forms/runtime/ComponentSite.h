#pragma once
// The site of a component control on a form. It creates the component by programmatic
// identifier, plays its lifecycle (initialize; initProperties, or readProperties from the form
// file's bag; resize with the extent in twips; paint into its child window's context; ambient
// changes; writeProperties when the form is saved; terminate when the form unloads), answers
// its ambients (UserMode, DisplayName, colours, font), honours its setExtent, and connects its
// events to the program's handlers. The component's window is a child of the form (or of the
// control that contains it) of the class "FormworkSite"; a component that wants the messages
// subclasses that window (containerWindow()).
//
// A windowless component gives its window back (releaseWindow) and draws into the surface of
// the window that holds it; its site then repaints that window's area where it would repaint
// its own. A component whose class declares itself a control container (OLEMISC_SIMPLEFRAME)
// holds intrinsic controls, whose windows are children of the site's window.
//
// The Controls collection hands out the site's extender: it answers Name, Index, Left, Top,
// Width, Height, Visible, Tag, Container, Parent and hWnd itself and passes every other member
// to the component.

#include "container/Control.h"
#include "container/PropertyBag.h"
#include "container/Site.h"
#include "platform/user/UserDefs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class Form;
class IntrinsicControl;

// A component that answers Alt+ a letter (one whose caption marks it with "&").
class AccessKeyTarget {
public:
    virtual ~AccessKeyTarget() = default;
    // The upper-case letter, 0 for none.
    virtual char accessLetter() const = 0;
    virtual void accessKey() = 0;
};

class ComponentSite : public container::ControlSite {
public:
    ComponentSite(Form& form, std::string progId, std::string name, int32_t index = -1);
    ComponentSite(const ComponentSite&) = delete;
    ComponentSite& operator=(const ComponentSite&) = delete;
    ~ComponentSite() override;

    // Creates the component and delivers initialize, then readProperties (saved) or
    // initProperties (new), then resize. Raises 429 when the identifier is unknown.
    void create(const container::PropertyBag* saved, IntrinsicControl* container = nullptr);
    // Hosts an object already created (tests).
    void adopt(container::ObjectRef object, const container::PropertyBag* saved,
               IntrinsicControl* container = nullptr);
    // writeProperties into a fresh bag.
    container::PropertyBag save() const;
    // Delivers terminate once and destroys the window.
    void terminate();

    const std::string& progId() const { return progId_; }
    const std::string& name() const { return name_; }
    int32_t index() const { return index_; }
    const container::ObjectRef& object() const { return object_; }
    container::Control* control() const { return control_; }
    container::ObjectRef extender();
    Form& form() const { return form_; }
    IntrinsicControl* containerControl() const { return container_; }
    win::HWND hwnd() const { return hwnd_; }
    // The window the site's own window is a child of: its container control's, else the
    // form's.
    win::HWND holderWindow() const;
    // Its rectangle in the holder window's client pixels.
    win::RECT pixelBounds() const;
    // Windowless from now on: the site window is destroyed.
    void releaseWindow();
    bool windowless() const { return windowless_; }
    // The class holds controls (the form file's children of the component load into it).
    bool isControlContainer() const;

    // Placement (twips, relative to the container's client area).
    win::RECT boundsTwips() const { return bounds_; }
    void setBoundsTwips(int32_t left, int32_t top, int32_t width, int32_t height);
    bool visible() const { return visible_; }
    // Whether its window shows: Visible, and not a class invisible at run time while the form
    // runs.
    bool shown() const;
    void setVisible(bool v);
    const std::string& tag() const { return tag_; }
    void setTag(std::string v) { tag_ = std::move(v); }
    // A component that takes the focus (windowed, and its control says so) is a Tab stop of the
    // form like the intrinsic controls, ordered by TabIndex; TabStop False leaves it out.
    bool takesFocus() const;
    int16_t tabIndex() const { return tabIndex_; }
    void setTabIndex(int16_t v) { tabIndex_ = v; }
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool v) { tabStop_ = v; }
    // Tells the component that an ambient changed (the form's colours, UserMode).
    void notifyAmbient(std::string_view name);

    // ControlSite.
    container::Variant ambient(std::string_view name) const override;
    void propertyChanged(container::Control& control, std::string_view name) override;
    void invalidate(container::Control& control) override;
    void setExtent(container::Control& control, int32_t widthTwips, int32_t heightTwips) override;
    container::ObjectRef parentForm() const override;
    win::HWND containerWindow() const override { return hwnd_; }
    void doEvents() override;
    bool showInformation(std::string_view caption, std::string_view text) override;
    // Saved values the component did not take while it read its properties; each is also
    // passed to the handler set while the component is created (the form loader's).
    void loadWarning(container::Control& control, const container::LoadWarning& warning) override;
    const std::vector<container::LoadWarning>& loadWarnings() const { return loadWarnings_; }
    using LoadWarningHandler = std::function<void(const container::LoadWarning&)>;
    void setLoadWarningHandler(LoadWarningHandler handler) { onLoadWarning_ = std::move(handler); }

    // The site window's paint: the component draws through Control::paint.
    void paint(win::HDC dc, const win::RECT& client);
    // Properties changed since the last save (the designer asks before closing).
    bool dirty() const { return dirty_; }
    void markSaved() { dirty_ = false; }

private:
    void start(const container::PropertyBag* saved);
    void createWindow();
    void placeWindow();

    Form& form_;
    std::string progId_;
    std::string name_;
    int32_t index_;
    container::ObjectRef object_;
    container::Control* control_ = nullptr;
    container::ObjectRef extender_;
    IntrinsicControl* container_ = nullptr;
    win::RECT bounds_{0, 0, 1200, 1200};
    bool visible_ = true;
    int16_t tabIndex_ = 0;
    bool tabStop_ = true;
    bool invisibleAtRunTime_ = false;
    std::string tag_;
    win::HWND hwnd_;
    bool terminated_ = false;
    bool windowless_ = false;
    bool dirty_ = false;
    int connection_ = 0;
    std::vector<container::LoadWarning> loadWarnings_;
    LoadWarningHandler onLoadWarning_;
};

inline constexpr const char* kSiteWindowClass = "FormworkSite";

} // namespace forms
