#pragma once
// The text of a one-line editor with its selection (anchor and caret), as text boxes and the
// editable part of combo boxes keep it. Positions are byte offsets into UTF-8 text, clamped to
// the text and kept on character boundaries: the caret, the selection, Backspace and Delete
// move over whole characters, never into one. Typing replaces the selection and stops at
// MaxLength bytes (0: no limit) without splitting a character. One step of undo, as classic
// editors keep it: a run of typing undoes as a whole, and undoing again redoes.

#include <cstddef>
#include <string>

namespace forms::controls {

class EditBuffer {
public:
    const std::string& text() const { return text_; }
    // Replaces the whole text; the caret goes to the start, nothing selected, no undo.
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
    void select(size_t from, size_t to);

    // Editing; each returns whether the text changed. typing marks keys typed one after the
    // other, which undo as one step.
    bool insert(const std::string& s, bool typing = false);
    bool backspace();
    bool deleteForward();
    bool canUndo() const { return hasUndo_; }
    void forgetUndo() { hasUndo_ = typingRun_ = false; }
    bool undo();
    // Moves the caret, extending the selection from the anchor when extend is set.
    void moveTo(size_t pos, bool extend);

    // Character and word boundaries around a position. Words are runs of characters other
    // than spaces; a word move lands on a word's start.
    size_t previousChar(size_t pos) const;
    size_t nextChar(size_t pos) const;
    size_t previousWord(size_t pos) const;
    size_t nextWord(size_t pos) const;
    // The word (or run of spaces) a position is in: [from, to).
    void wordAt(size_t pos, size_t& from, size_t& to) const;

private:
    bool eraseSelection();
    void remember(bool typing);
    size_t boundary(size_t pos) const;

    std::string text_;
    size_t maxLength_ = 0;
    size_t anchor_ = 0;
    size_t caret_ = 0;

    // The state before the last edit.
    std::string undoText_;
    size_t undoAnchor_ = 0;
    size_t undoCaret_ = 0;
    bool hasUndo_ = false;
    bool typingRun_ = false;
};

// The number of bytes of the UTF-8 character a lead byte starts (1 for stray bytes).
size_t utf8Length(unsigned char lead);
bool isUtf8Continuation(unsigned char byte);
// A code point in UTF-8; invalid code points give "?".
std::string utf8Of(char32_t code);
// The code point of the whole UTF-8 character s starts with (0 when s is empty).
char32_t codePointOf(const std::string& s);

} // namespace forms::controls
