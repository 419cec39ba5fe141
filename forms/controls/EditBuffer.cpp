/*
 * Edits a string through two byte offsets, anchor_ and caret_, whose order tells which way the
 * selection runs. Positions from callers pass through boundary() before they are used. An edit
 * first returns if it would change nothing, then lets remember() save the old state, then alters
 * the text and collapses the selection; checking first keeps a useless key press from overwriting
 * the undo state. typingRun_ joins typed keys into one undo step, and moving the caret ends the
 * run.
 */
#include "forms/controls/EditBuffer.h"

#include <algorithm>

namespace forms::controls {

size_t utf8Length(unsigned char lead) {
    // C0, C1 and bytes above F4 never start a valid character, so they count as single bytes.
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    return lead >= 0xC2 ? 2 : 1;
}

bool isUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

std::string utf8Of(char32_t c) {
    std::string out;
    // The ranges give one to four bytes: U+20AC becomes E2 82 AC.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            return "?";
        }
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        return "?";
    }
    return out;
}

char32_t codePointOf(const std::string& s) {
    if (s.empty()) {
        return 0;
    }
    auto lead = static_cast<unsigned char>(s[0]);
    // A character cut off at the end of s is decoded from the bytes present.
    size_t n = std::min(utf8Length(lead), s.size());
    if (n == 1) {
        return lead;
    }
    // The mask keeps the lead byte's payload: for C3 A9 it is 1F, leaving 3, and the loop then
    // makes E9.
    char32_t c = lead & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return c;
}

size_t EditBuffer::boundary(size_t pos) const {
    pos = std::min(pos, text_.size());
    while (pos > 0 && pos < text_.size() &&
           isUtf8Continuation(static_cast<unsigned char>(text_[pos]))) {
        --pos;
    }
    return pos;
}

size_t EditBuffer::previousChar(size_t pos) const {
    pos = boundary(pos);
    // pos - 1 is the last byte of the character before; boundary() walks back to its first.
    return pos == 0 ? 0 : boundary(pos - 1);
}

size_t EditBuffer::nextChar(size_t pos) const {
    pos = boundary(pos);
    if (pos >= text_.size()) {
        return text_.size();
    }
    ++pos;
    while (pos < text_.size() && isUtf8Continuation(static_cast<unsigned char>(text_[pos]))) {
        ++pos;
    }
    return pos;
}

size_t EditBuffer::previousWord(size_t pos) const {
    pos = boundary(pos);
    // Spaces first, then the word: in "ab cd" 5 goes to 3, and 3 goes to 0. A space byte never
    // occurs inside a longer UTF-8 character, so single bytes can be compared.
    while (pos > 0 && text_[pos - 1] == ' ') {
        --pos;
    }
    while (pos > 0 && text_[pos - 1] != ' ') {
        --pos;
    }
    return pos;
}

size_t EditBuffer::nextWord(size_t pos) const {
    pos = boundary(pos);
    while (pos < text_.size() && text_[pos] != ' ') {
        ++pos;
    }
    while (pos < text_.size() && text_[pos] == ' ') {
        ++pos;
    }
    return pos;
}

void EditBuffer::wordAt(size_t pos, size_t& from, size_t& to) const {
    pos = boundary(pos);
    // At the end of a word (or of the text) the word before the position counts.
    if (pos > 0 && (pos == text_.size() || (text_[pos] == ' ' && text_[pos - 1] != ' '))) {
        // In "ab cd" position 2 moves to 1 and gives [0, 2). At the end of the text this also puts
        // text_[pos] on a real byte.
        --pos;
    }
    if (text_.empty()) {
        from = to = 0;
        return;
    }
    bool space = text_[pos] == ' ';
    from = to = pos;
    while (from > 0 && (text_[from - 1] == ' ') == space) {
        --from;
    }
    while (to < text_.size() && (text_[to] == ' ') == space) {
        ++to;
    }
}

void EditBuffer::setText(std::string text) {
    text_ = std::move(text);
    anchor_ = caret_ = 0;
    hasUndo_ = typingRun_ = false;
}

void EditBuffer::setSelStart(size_t n) {
    anchor_ = caret_ = boundary(n);
    typingRun_ = false;
}

void EditBuffer::setSelLength(size_t n) {
    size_t start = selStart();
    anchor_ = start;
    // n is cut to what follows start before the addition, so a huge n can't overflow.
    caret_ = boundary(start + std::min(n, text_.size() - start));
    if (caret_ < start) {
        caret_ = start;
    }
    typingRun_ = false;
}

void EditBuffer::selectAll() {
    select(0, text_.size());
}

void EditBuffer::select(size_t from, size_t to) {
    anchor_ = boundary(from);
    caret_ = boundary(to);
    typingRun_ = false;
}

void EditBuffer::remember(bool typing) {
    if (typing && typingRun_) {
        return; // the run of typing undoes as one step
    }
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    hasUndo_ = true;
    typingRun_ = typing;
}

bool EditBuffer::eraseSelection() {
    size_t n = selLength();
    if (n == 0) {
        return false;
    }
    size_t start = selStart();
    text_.erase(start, n);
    anchor_ = caret_ = start;
    return true;
}

bool EditBuffer::insert(const std::string& s, bool typing) {
    size_t after = text_.size() - selLength();
    // A selection about to be replaced frees its room: 10 bytes at a limit of 10 with 3 selected
    // leave room for 3. The test for after >= maxLength_ stops the unsigned subtraction from
    // wrapping.
    size_t room = maxLength_ == 0 ? s.size() : (after >= maxLength_ ? 0 : maxLength_ - after);
    size_t take = std::min(room, s.size());
    // Never keep part of a character.
    while (take > 0 && take < s.size() && isUtf8Continuation(static_cast<unsigned char>(s[take]))) {
        --take;
    }
    if (take == 0) {
        return false; // a full box keeps its selection rather than lose it for nothing
    }
    // Typing over a selection saves a new state, even within a run.
    bool run = typing && typingRun_ && selLength() == 0;
    remember(run);
    // Set after remember(), which clears the flag when it saves here.
    typingRun_ = typing;
    eraseSelection();
    text_.insert(caret_, s, 0, take);
    anchor_ = caret_ = caret_ + take;
    return true;
}

bool EditBuffer::backspace() {
    if (selLength() == 0 && caret_ == 0) {
        return false;
    }
    remember(false);
    if (eraseSelection()) {
        return true;
    }
    size_t from = previousChar(caret_);
    text_.erase(from, caret_ - from);
    anchor_ = caret_ = from;
    return true;
}

bool EditBuffer::deleteForward() {
    if (selLength() == 0 && caret_ >= text_.size()) {
        return false;
    }
    remember(false);
    if (eraseSelection()) {
        return true;
    }
    text_.erase(caret_, nextChar(caret_) - caret_);
    return true;
}

bool EditBuffer::undo() {
    if (!hasUndo_) {
        return false;
    }
    // Swapping keeps the undone state, so the next undo() can bring it back.
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    typingRun_ = false;
    return true;
}

void EditBuffer::moveTo(size_t pos, bool extend) {
    caret_ = boundary(pos);
    if (!extend) {
        anchor_ = caret_;
    }
    typingRun_ = false;
}

} // namespace forms::controls
