#include "forms/controls/EditBuffer.h"

#include <algorithm>

namespace forms::controls {

void EditBuffer::setText(std::string text) {
    text_ = std::move(text);
    anchor_ = caret_ = 0;
}

void EditBuffer::setSelStart(size_t n) {
    anchor_ = caret_ = std::min(n, text_.size());
}

void EditBuffer::setSelLength(size_t n) {
    size_t start = selStart();
    anchor_ = start;
    caret_ = start + std::min(n, text_.size() - start);
}

void EditBuffer::selectAll() {
    anchor_ = 0;
    caret_ = text_.size();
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

bool EditBuffer::insert(const std::string& s) {
    size_t after = text_.size() - selLength();
    size_t room = maxLength_ == 0 ? s.size() : (after >= maxLength_ ? 0 : maxLength_ - after);
    std::string part = s.substr(0, std::min(room, s.size()));
    if (part.empty()) {
        return false; // a full box keeps its selection rather than lose it for nothing
    }
    eraseSelection();
    text_.insert(caret_, part);
    anchor_ = caret_ = caret_ + part.size();
    return true;
}

bool EditBuffer::backspace() {
    if (eraseSelection()) {
        return true;
    }
    if (caret_ == 0) {
        return false;
    }
    text_.erase(--caret_, 1);
    anchor_ = caret_;
    return true;
}

bool EditBuffer::deleteForward() {
    if (eraseSelection()) {
        return true;
    }
    if (caret_ >= text_.size()) {
        return false;
    }
    text_.erase(caret_, 1);
    return true;
}

void EditBuffer::moveTo(size_t pos, bool extend) {
    caret_ = std::min(pos, text_.size());
    if (!extend) {
        anchor_ = caret_;
    }
}

} // namespace forms::controls
