#pragma once
// Keys written as text, in the usual notation of scripted key presses:
//
//   abc A1       characters, typed with Shift where the US layout needs it
//   + ^ %        Shift, Ctrl, Alt held for the next key, or for a group in parentheses: +(ab)
//   ~            Enter
//   {ENTER} {ESC} {TAB} {BS} {DEL} {INS} {HOME} {END} {PGUP} {PGDN} {UP} {DOWN} {LEFT}
//   {RIGHT} {SPACE} {F1}..{F12}   named keys; {DOWN 3} presses one three times
//   {+} {^} {%} {~} {(} {)} {{} {}}   the characters themselves

#include "platform/user/UserDefs.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace forms::script {

struct KeyStroke {
    win::UINT vk = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool operator==(const KeyStroke&) const = default;
};

// Raises std::invalid_argument, saying what is wrong, for text that is not in the notation.
std::vector<KeyStroke> parseKeys(std::string_view text);

// A key going down or up.
struct KeyEvent {
    win::UINT vk = 0;
    bool down = true;
};

// The presses and releases the strokes make: the modifiers go down before the key and up after
// it. Post them one at a time, each once the one before has been handled, as a typist does:
// the keyboard's state is read when a key's message is handled.
std::vector<KeyEvent> keyEvents(const std::vector<KeyStroke>& strokes);

} // namespace forms::script
