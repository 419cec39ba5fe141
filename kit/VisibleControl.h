#pragma once
// The base of components that show something: a window of their own on the form (the site's
// child window) or, windowless, a rectangle of the surface of the window that holds them.
//
// What it does for the component:
// - painting: the component draws its whole rectangle in draw(), on an off-screen surface the
//   size of the control with the origin at its top-left corner; the base adds the windowless
//   controls the component holds and shows the result in one copy, so repaints do not flicker;
// - input: at run time the window's mouse and key messages become the host's events (Click,
//   DblClick, MouseDown, MouseMove, MouseUp with Button, Shift, X and Y in twips; KeyDown, KeyUp,
//   KeyPress; those the class declares) and then calls of the small handlers below. Tab, Enter
//   and Escape go to the form first unless wantsKey says otherwise; Alt+ the letter that
//   accessCaption marks reaches onAccessKey from anywhere on the form. At design time input is
//   left to the host (a click chooses the control);
// - the stock properties ForeColor, BackColor, Enabled and Font, declared and persisted with
//   the class's own by kit::addStockProperties (StockProperties.h);
// - ambient changes: UserMode reaches userModeChanged, the others ambientChanged; all repaint;
// - size: the extent in twips (Control::width/height), in device pixels at the display scale,
//   and scaled() for lengths a component gives in pixels of a 96 dpi screen.
//
//   class Gauge : public container::Component<Gauge, kit::VisibleControl> {
//   public:
//       static const container::ComponentClass<Gauge>& declaration();
//       // = kit::addStockProperties(container::ComponentClass<Gauge>({...}), {}).property(...)
//   protected:
//       void draw(win::HDC dc, const win::RECT& client) override;
//   };

#include "container/Control.h"
#include "forms/runtime/Canvas.h"
#include "forms/runtime/ComponentSite.h"
#include "kit/WindowSubclass.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

// The stock properties' values (OLE colours; the font in points); as declared defaults, what a
// new control starts with.
struct StockValues {
    uint32_t foreColor = 0x80000012; // button text
    uint32_t backColor = 0x8000000F; // button face
    bool enabled = true;
    forms::FontSpec font;
};

enum class Surface : uint8_t { Window, Windowless };

class VisibleControl : public container::Control, public forms::AccessKeyTarget {
public:
    ~VisibleControl() override;

    // Stock properties. Each write repaints (the declaration announces host writes).
    uint32_t foreColor() const { return stock_.foreColor; }
    void setForeColor(uint32_t v);
    uint32_t backColor() const { return stock_.backColor; }
    void setBackColor(uint32_t v);
    bool enabled() const { return stock_.enabled; }
    void setEnabled(bool v);
    const forms::FontSpec& font() const { return stock_.font; }
    // Raises 380 for a size that is not above 0 and at most 2048 points, or an empty name.
    void setFont(const forms::FontSpec& f);
    static void checkFont(const forms::FontSpec& f);
    // The values as they stand, for the property exchange (kit::addStockProperties), which
    // restores saved values without the setters.
    StockValues& stockValues() { return stock_; }

    // The control's size in device pixels at the display scale.
    win::SIZE pixelSize() const;
    // Device pixels for a length given in pixels of a 96 dpi screen (at least 1 for n >= 1).
    static int scaled(int pixelsAt96);
    static int twipsToPixelsX(int32_t twips);
    static int twipsToPixelsY(int32_t twips);
    static int32_t pixelsToTwipsX(int pixels);
    static int32_t pixelsToTwipsY(int pixels);

    Surface surface() const { return surface_; }
    // The form host's site, when the container is the form host.
    forms::ComponentSite* formSite() const;
    // The control's own window (none when windowless or not sited).
    win::HWND window() const;

    // container::Control; the property exchange is the declaration's.
    void show() final;
    void paint(win::HDC dc, const win::RECT& bounds) final;
    void ambientChanged(std::string_view name) final;
    void terminate() final;

    // forms::AccessKeyTarget.
    char accessLetter() const final;
    void accessKey() final;

protected:
    VisibleControl() = default;
    // Windowless controls say so in their constructor.
    void useSurface(Surface surface) { surface_ = surface; }

    // The picture: the whole client rectangle, origin at the control's top-left corner.
    virtual void draw(win::HDC dc, const win::RECT& client) = 0;
    // During draw: the part of the client rectangle this paint shows (the target's clip, such
    // as the window's update region). Only it reaches the screen, so a control may leave out
    // what lies wholly outside it.
    const win::RECT& paintArea() const { return paintArea_; }

    // Input after the events went out; positions in the control's device pixels.
    virtual void onMouseDown(int button, win::POINT p) {
        (void)button;
        (void)p;
    }
    virtual void onMouseMove(int buttons, win::POINT p) {
        (void)buttons;
        (void)p;
    }
    virtual void onMouseUp(int button, win::POINT p) {
        (void)button;
        (void)p;
    }
    virtual void onClick() {}
    virtual void onDblClick() {}
    virtual void onKeyDown(win::UINT vk) { (void)vk; }
    virtual void onKeyUp(win::UINT vk) { (void)vk; }
    virtual void onChar(char c) { (void)c; }
    virtual void onFocus(bool gained) { (void)gained; }
    // Alt+ the marked letter; by default the focus moves to the first control it holds.
    virtual void onAccessKey();
    // The caption whose "&" letter is the access key; empty: none.
    virtual std::string accessCaption() const { return {}; }
    // A click gives it the keyboard focus (windowed controls only).
    bool takesFocus() const override { return false; }
    // Keeps Tab, Enter or Escape from the form's handling.
    virtual bool wantsKey(win::UINT vk) const {
        (void)vk;
        return false;
    }
    // Hooks for the lifecycle the base keeps to itself.
    virtual void onShow() {}
    virtual void userModeChanged(bool runTime) { (void)runTime; }
    virtual void ambientPropertyChanged(std::string_view name) { (void)name; }
    virtual void terminating() {}

    // Repaints the control (its window or its rectangle of the holder's surface).
    void repaint();
    // Raises a standard event when the class declares it.
    void fireDeclared(std::string_view event, std::span<container::Variant> args = {});
    win::COLORREF rgb(uint32_t oleColor) const;

private:
    void hookWindow();
    win::LRESULT onWindowMessage(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                 win::LPARAM lParam, const WindowSubclass::Next& next);
    win::LRESULT onHolderMessage(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                 win::LPARAM lParam, const WindowSubclass::Next& next);
    // Mouse and key messages, at run time; true when consumed.
    bool routeMouse(win::UINT msg, win::WPARAM wParam, win::POINT p);
    bool routeKey(win::UINT msg, win::WPARAM wParam);
    void fireMouse(std::string_view event, int button, win::POINT p);
    void paintHeldControls(win::HDC dc);

    Surface surface_ = Surface::Window;
    StockValues stock_;
    WindowSubclass hook_;
    bool pressed_ = false; // windowless: the left button went down inside
    win::RECT paintArea_{};
};

} // namespace kit
