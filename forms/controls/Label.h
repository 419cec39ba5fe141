#pragma once
// Label: text drawn by its container (no window of its own), left, right or centred, on its
// background or transparent over what lies beneath, and optionally sized to its text.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"

namespace forms::controls {

class Label : public container::DispatchObject<Label, ControlBase> {
public:
    Label();
    static const container::DispatchTableBase& table();

    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    int16_t alignment() const { return alignment_; }
    void setAlignment(int16_t v);
    int16_t backStyle() const { return backStyle_; }
    void setBackStyle(int16_t v);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    int16_t borderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t v);

    bool windowless() const override { return true; }
    void paint(win::HDC dc, const win::RECT& client) override;
    std::string accessCaption() const override { return caption_; }
    void accessKey() override { focusAfter(); }
    void placed() override;

protected:
    void fontChanged() override;

private:
    win::UINT format() const;
    void fitToText();

    std::string caption_;
    int16_t alignment_ = 0;
    int16_t backStyle_ = 1;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int16_t borderStyle_ = 0;
    bool fitting_ = false;
};

} // namespace forms::controls
