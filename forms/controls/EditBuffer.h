#pragma once
// The text of a one-line editor with its selection (anchor and caret), as text boxes and the
// editable part of combo boxes keep it. Positions are byte offsets, clamped to the text.
// Typing replaces the selection and stops at MaxLength (0: no limit).

#include <cstddef>
#include <string>

namespace forms::controls {

class EditBuffer {
public:
    const std::string& text() const { return text_; }
    // Replaces the whole text; the caret goes to the start, nothing selected.
    void setText(std::string text);
    size_t maxLength() const { return maxLength_; }
    void setMaxLength(size_t n) { maxLength_ = n; }

    size_t selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    size_t selLength() const { return anchor_ < caret_ ? caret_ - anchor_ : anchor_ - caret_; }
    std::string selText() const { return text_.substr(selStart(), selLength()); }
    size_t caret() const { return caret_; }
    void setSelStart(size_t n);
    void setSelLength(size_t n);
    void selectAll();

    // Editing; each returns whether the text changed.
    bool insert(const std::string& s);
    bool backspace();
    bool deleteForward();
    // Moves the caret, extending the selection from the anchor when extend is set.
    void moveTo(size_t pos, bool extend);

private:
    bool eraseSelection();

    std::string text_;
    size_t maxLength_ = 0;
    size_t anchor_ = 0;
    size_t caret_ = 0;
};

} // namespace forms::controls
