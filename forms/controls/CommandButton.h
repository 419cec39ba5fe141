#pragma once
// Command button: a raised 3-D face that sinks while pressed. It clicks on a mouse release over
// it, on Space, on Enter while it has the focus, and as the form's default (Enter) or cancel
// (Escape) button through the form's key routing.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"

namespace forms::controls {

class CommandButton : public container::DispatchObject<CommandButton, ControlBase> {
public:
    CommandButton();
    static const container::DispatchTableBase& table();

    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    bool isDefault() const { return default_; }
    void setDefault(bool v);
    bool isCancel() const { return cancel_; }
    void setCancel(bool v) { cancel_ = v; }
    bool pressed() const { return pressed_; }

    void paint(win::HDC dc, const win::RECT& client) override;
    std::string accessCaption() const override { return caption_; }

protected:
    void mouseDown(int x, int y) override;
    void mouseMove(int x, int y, bool leftHeld) override;
    bool mouseUp(int x, int y) override;
    bool raisesDblClick() const override { return false; }
    void doubleClick(int x, int y) override { mouseDown(x, y); }
    void keyDown(win::UINT vk) override;
    void keyUp(win::UINT vk) override;
    void focusChanged(bool gained) override;

private:
    bool inside(int x, int y) const;
    void setPressed(bool v);

    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
    bool pressed_ = false;
    bool spaceHeld_ = false;
};

} // namespace forms::controls
