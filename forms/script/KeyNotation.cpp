/*
 * Turns key notation into keystrokes, and keystrokes into single press and release events. Parser
 * reads the text from left to right by recursive descent: item() looks at one character and passes
 * on to a group, a braced key or a plain character, and keys of each kind end up in add(). Held
 * modifiers travel down as a by-value argument, so they end with the item or group they were
 * written for. Nothing is posted here: FormScript queues the events, and the option check calls
 * parseKeys() just for its exceptions.
 */
#include "forms/script/KeyNotation.h"

#include "platform/user/Keyboard.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <string>

namespace forms::script {

namespace {

struct NamedKey {
    const char* name;
    win::UINT vk;
};

// Names are compared after upper(), so an entry has to be in capitals to be found. Several names
// may share one key.
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", win::VK_RETURN},    {"ESC", win::VK_ESCAPE},        {"ESCAPE", win::VK_ESCAPE},
    {"TAB", win::VK_TAB},         {"BS", win::VK_BACK},           {"BKSP", win::VK_BACK},
    {"BACKSPACE", win::VK_BACK},  {"DEL", win::VK_DELETE},        {"DELETE", win::VK_DELETE},
    {"INS", win::VK_INSERT},      {"INSERT", win::VK_INSERT},     {"HOME", win::VK_HOME},
    {"END", win::VK_END},         {"PGUP", win::VK_PRIOR},        {"PGDN", win::VK_NEXT},
    {"UP", win::VK_UP},           {"DOWN", win::VK_DOWN},         {"LEFT", win::VK_LEFT},
    {"RIGHT", win::VK_RIGHT},     {"SPACE", win::VK_SPACE},       {"CAPSLOCK", win::VK_CAPITAL},
    {"NUMLOCK", win::VK_NUMLOCK}, {"SCROLLLOCK", win::VK_SCROLL}, {"BREAK", win::VK_PAUSE},
};

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // The cast to unsigned char is needed because toupper() is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// Returns 0 for an unknown name, which braced() reports as an error.
win::UINT namedKey(std::string_view name) {
    const std::string n = upper(name);
    for (const NamedKey& k : kNamedKeys) {
        if (n == k.name) {
            return k.vk;
        }
    }
    int f = 0;
    // The digits must fill the rest of the name: "F10" gives 10 and so VK_F1 + 9, while "F13" and
    // "F1x" are unknown.
    if (n.size() >= 2 && n[0] == 'F' &&
        std::from_chars(n.data() + 1, n.data() + n.size(), f).ptr == n.data() + n.size() &&
        f >= 1 && f <= 12) {
        return static_cast<win::UINT>(win::VK_F1 + f - 1);
    }
    return 0;
}

struct Modifiers {
    bool shift = false, ctrl = false, alt = false;
};

// Good for one parse() only, which moves the result out. at_ is the position of the next unread
// character.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<KeyStroke> parse() {
        // Each item reads at least one character, so the loop comes to an end.
        while (at_ < text_.size()) {
            item({});
        }
        return std::move(out_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::invalid_argument(what + " at " + std::to_string(at_ + 1) + " in \"" +
                                    std::string(text_) + "\"");
    }

    // One key, braced key or group, with the modifiers held for it.
    void item(Modifiers held) {
        const char c = text_[at_++];
        switch (c) {
        case '+':
        case '^':
        case '%':
            if (at_ >= text_.size()) {
                fail(std::string("nothing follows ") + c);
            }
            (c == '+' ? held.shift : c == '^' ? held.ctrl : held.alt) = true;
            // Modifiers add up through the recursion: "^+a" sets ctrl, then shift, and yields a
            // single stroke with both.
            item(held);
            return;
        case '(':
            group(held);
            return;
        case ')':
            fail("unmatched )");
        case '{':
            braced(held);
            return;
        case '}':
            fail("unmatched }");
        case '~':
            add(win::VK_RETURN, false, held);
            return;
        default:
            character(c, held);
        }
    }

    void group(Modifiers held) {
        // A nested group consumes its own closing parenthesis inside item(), so the one seen here
        // belongs to this group. In "+(ab)c" a and b get Shift and c does not.
        while (at_ < text_.size() && text_[at_] != ')') {
            item(held);
        }
        if (at_ >= text_.size()) {
            fail("unclosed (");
        }
        ++at_;
    }

    void braced(Modifiers held) {
        // "{}}" and "{{}" name the braces themselves: the closing brace is searched for after
        // the first character.
        const size_t close = text_.find('}', at_ + 1);
        if (at_ >= text_.size() || close == std::string_view::npos) {
            fail("unclosed {");
        }
        std::string_view inner = text_.substr(at_, close - at_);
        at_ = close + 1;
        int count = 1;
        // The part after the last space is the repeat count: "{DOWN 3}" splits into "DOWN" and 3.
        // A space in first position does not count, so "{ }" is the space character itself.
        if (const size_t space = inner.rfind(' '); space != std::string_view::npos && space > 0) {
            std::string_view digits = inner.substr(space + 1);
            if (std::from_chars(digits.data(), digits.data() + digits.size(), count).ptr !=
                    digits.data() + digits.size() ||
                count < 0) {
                fail("bad repeat count");
            }
            inner = inner.substr(0, space);
        }
        for (int i = 0; i < count; ++i) {
            // One character is taken as itself before names are tried, which is how "{+}" types a
            // plus sign and "{a 3}" types a three times.
            if (inner.size() == 1) {
                character(inner[0], held);
            } else if (win::UINT vk = namedKey(inner)) {
                add(vk, false, held);
            } else {
                fail("unknown key {" + std::string(inner) + "}");
            }
        }
    }

    void character(char c, Modifiers held) {
        std::optional<user::KeyForCharacter> key = user::keyOfCharacter(c);
        if (!key) {
            fail(std::string("no key types '") + c + "'");
        }
        add(key->vk, key->shift, held);
    }

    void add(win::UINT vk, bool shift, Modifiers held) {
        // Shift comes from the character or from a held modifier, so "A" and "+a" make the same
        // stroke; Ctrl and Alt come from held modifiers alone.
        out_.push_back({vk, shift || held.shift, held.ctrl, held.alt});
    }

    std::string_view text_;
    size_t at_ = 0;
    std::vector<KeyStroke> out_;
};

} // namespace

std::vector<KeyStroke> parseKeys(std::string_view text) {
    return Parser(text).parse();
}

std::vector<KeyEvent> keyEvents(const std::vector<KeyStroke>& strokes) {
    std::vector<KeyEvent> out;
    for (const KeyStroke& k : strokes) {
        // A zero marks a modifier this stroke does not use; both loops below skip it.
        const win::UINT modifiers[] = {k.shift ? win::UINT(win::VK_SHIFT) : 0,
                                       k.ctrl ? win::UINT(win::VK_CONTROL) : 0,
                                       k.alt ? win::UINT(win::VK_MENU) : 0};
        for (win::UINT m : modifiers) {
            if (m != 0) {
                out.push_back({m, true});
            }
        }
        out.push_back({k.vk, true});
        out.push_back({k.vk, false});
        // Released in reverse order: "^+a" makes Shift, Ctrl and A go down, then A, Ctrl and Shift
        // come up. Each stroke does this for itself, so "+(ab)" presses Shift twice and makes
        // eight events.
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) {
            if (*it != 0) {
                out.push_back({*it, false});
            }
        }
    }
    return out;
}

} // namespace forms::script
