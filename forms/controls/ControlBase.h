#pragma once
// What the drawn intrinsic controls share on top of IntrinsicControl: colours and font, and an
// input router that turns the child window's mouse and key messages into the program's events
// and then into the control's own behaviour (small virtual handlers). Key events go out before
// the control acts, so a KeyPress handler that sets KeyAscii to 0 drops the key. Alt+letter
// looks for the control whose caption marks that letter with "&" anywhere on the form.
// Typed characters arrive in the platform's code page, UTF-8: the bytes of one character are
// gathered and reach the control (and KeyPress) as one whole character.

#include "forms/runtime/Canvas.h"
#include "forms/runtime/IntrinsicControl.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace forms::controls {

class ControlBase : public IntrinsicControl {
public:
    uint32_t foreColor() const { return foreColor_; }
    void setForeColor(uint32_t v);
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t v);
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& f);

    // The caption whose "&" letter Alt+letter reaches; empty for controls without one.
    virtual std::string accessCaption() const { return {}; }
    char accessLetter() const override;
    // Alt+ the caption's letter: buttons click, labels and frames pass the focus on.
    void accessKey() override;

    bool handleMessage(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                       win::LRESULT& result) override;
    bool designMode() const;

protected:
    ControlBase(uint32_t fore, uint32_t back) : foreColor_(fore), backColor_(back) {}
    virtual void fontChanged() { invalidate(); }

    // Behaviour after the events went out; positions are client pixels.
    virtual void mouseDown(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void mouseMove(int x, int y, bool leftHeld) {
        (void)x;
        (void)y;
        (void)leftHeld;
    }
    // Returns whether the release makes a Click.
    virtual bool mouseUp(int x, int y) {
        (void)x;
        (void)y;
        return true;
    }
    virtual void doubleClick(int x, int y) { mouseDown(x, y); }
    virtual bool raisesDblClick() const { return true; }
    virtual void keyDown(win::UINT vk) { (void)vk; }
    virtual void keyUp(win::UINT vk) { (void)vk; }
    // A key pressed with Alt; returns whether the control used it.
    virtual bool sysKeyDown(win::UINT vk) {
        (void)vk;
        return false;
    }
    // One whole typed character (one to four bytes of UTF-8).
    virtual void character(std::string_view ch) { (void)ch; }
    // A notch of the mouse wheel (positive: away from the user).
    virtual void wheel(int notches) { (void)notches; }
    // The right button was released over the control (after MouseUp).
    virtual void contextMenu(int x, int y) {
        (void)x;
        (void)y;
    }
    // A timer the control set on its own window; returns whether it was one of its own.
    virtual bool timer(uintptr_t id) {
        (void)id;
        return false;
    }
    virtual void focusChanged(bool gained) {
        (void)gained;
        invalidate();
    }
    // Gives the focus to the next control in the Tab order after this one.
    void focusAfter();

private:
    void fireMouse(std::string_view event, int button, win::LPARAM lParam);
    bool routeMouse(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
    bool routeKey(win::UINT msg, win::WPARAM wParam);
    void routeChar(win::WPARAM wParam);
    void typed(const std::string& ch);

    uint32_t foreColor_;
    uint32_t backColor_;
    FontSpec font_;
    std::string pendingChar_; // lead and continuation bytes of a character still arriving
    int wheelRest_ = 0;
};

// Alt+letter on the form: the first control (in Tab order) whose caption marks the letter.
bool dispatchAccessKey(Form& form, char letter);

} // namespace forms::controls
