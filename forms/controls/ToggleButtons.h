#pragma once
// Check box (Value 0 unchecked, 1 checked, 2 greyed) and option button (one True per group:
// the options that share a container). Both raise Click when their value changes, whether by
// the mouse, Space or the program. A group of options is one Tab stop (its chosen option, or
// the first); the arrow keys move to the next or previous option of the group and choose it.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"

#include <vector>

namespace forms::controls {

class ToggleBase : public ControlBase {
public:
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    int16_t alignment() const { return alignment_; }
    void setAlignment(int16_t v);
    std::string accessCaption() const override { return caption_; }
    void accessKey() override;

protected:
    ToggleBase() : ControlBase(0x80000012, 0x8000000F) {}
    // Mouse and Space both end here.
    virtual void toggle() = 0;
    void paintToggle(win::HDC dc, const win::RECT& client, bool round, int16_t state);

    void mouseDown(int x, int y) override;
    bool mouseUp(int x, int y) override;
    bool raisesDblClick() const override { return false; }
    void keyUp(win::UINT vk) override;

private:
    std::string caption_;
    int16_t alignment_ = 0;
    bool armed_ = false;
};

class CheckBox : public container::DispatchObject<CheckBox, ToggleBase> {
public:
    CheckBox();
    static const container::DispatchTableBase& table();
    int16_t value() const { return value_; }
    void setValue(int16_t v);
    void paint(win::HDC dc, const win::RECT& client) override;
    void performClick() override { toggle(); }

protected:
    void toggle() override { setValue(value_ == 1 ? 0 : 1); }

private:
    int16_t value_ = 0;
};

class OptionButton : public container::DispatchObject<OptionButton, ToggleBase> {
public:
    OptionButton();
    static const container::DispatchTableBase& table();
    bool value() const { return value_; }
    void setValue(bool v);
    void paint(win::HDC dc, const win::RECT& client) override;
    void performClick() override { toggle(); }
    bool takesTabStop() const override;

protected:
    void toggle() override;
    void keyDown(win::UINT vk) override;

private:
    // The group's options that can take the focus, in Tab order.
    std::vector<OptionButton*> group() const;

    bool value_ = false;
};

} // namespace forms::controls
