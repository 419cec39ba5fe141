#pragma once
// Frame: an etched group box with a caption that holds other controls (option buttons in a
// frame form their own group). Alt+ its letter moves the focus to the first control after it.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"

namespace forms::controls {

class Frame : public container::DispatchObject<Frame, ControlBase> {
public:
    Frame();
    static const container::DispatchTableBase& table();
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    int16_t borderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t v);

    bool isContainer() const override { return true; }
    bool canFocus() const override { return false; }
    std::string accessCaption() const override { return caption_; }
    void accessKey() override { focusAfter(); }
    void paint(win::HDC dc, const win::RECT& client) override;

private:
    std::string caption_;
    int16_t borderStyle_ = 1;
};

} // namespace forms::controls
