// The key notation of scripts: characters, modifiers, groups, named keys, repeats and literal
// braces, and the texts that are refused.

#include "forms/script/KeyNotation.h"

#include "platform/user/Keyboard.h"

#include <gtest/gtest.h>

namespace {

using forms::script::KeyStroke;
using forms::script::parseKeys;

// The function keys have consecutive codes, so F10 is nine after F1.
constexpr win::UINT kF10 = win::VK_F1 + 9;

// The flags go by position: key('F', false, false, true) is Alt+F.
KeyStroke key(win::UINT vk, bool shift = false, bool ctrl = false, bool alt = false) {
    return {vk, shift, ctrl, alt};
}

// Letter keys are named by their capitals, so "a" is key A without Shift and "B" is key B with it.
// A modifier covers the next key or group only: "^+(ab)c" holds Ctrl and Shift for A and B, but
// not for C.
TEST(KeyNotation, TextsBecomeTheKeysThatTypeThem) {
    struct Case {
        const char* text;
        std::vector<KeyStroke> keys;
    } cases[] = {
        {"aB1", {key('A'), key('B', true), key('1')}},
        {"!:", {key('1', true), key(win::VK_OEM_1, true)}},
        {"%f", {key('F', false, false, true)}},
        {"^c", {key('C', false, true)}},
        {"+x", {key('X', true)}},
        {"^+(ab)c", {key('A', true, true), key('B', true, true), key('C')}},
        {"{ENTER}{esc}{Tab}~",
         {key(win::VK_RETURN), key(win::VK_ESCAPE), key(win::VK_TAB), key(win::VK_RETURN)}},
        {"{F10}{DOWN 3}", {key(kF10), key(win::VK_DOWN), key(win::VK_DOWN), key(win::VK_DOWN)}},
        {"+{TAB}", {key(win::VK_TAB, true)}},
        {"{{}{}}{+}{%}{~}{(}",
         {key(win::VK_OEM_4, true), key(win::VK_OEM_6, true), key(win::VK_OEM_PLUS, true),
          key('5', true), key(win::VK_OEM_3, true), key('9', true)}},
        {"{a 2}", {key('A'), key('A')}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseKeys(c.text), c.keys) << c.text;
    }
}

TEST(KeyNotation, EveryTypedCharacterComesBackFromItsKey) {
    // The notation and the keyboard's translation agree on the US layout.
    const std::string printable = "azAZ09 !@#$%^&*()-_=+[]{};:'\",.<>/?\\|`~";
    for (char c : printable) {
        auto k = user::keyOfCharacter(c);
        ASSERT_TRUE(k) << c;
        // Clears the Shift that an earlier character may have left down, which would change this
        // one's translation.
        user::resetKeyboard();
        if (k->shift) {
            user::setKeyDown(win::VK_SHIFT, true);
        }
        EXPECT_EQ(user::characterOfKey(k->vk), c) << c;
    }
    // The last character, ~, leaves Shift down; later tests must not inherit it.
    user::resetKeyboard();
}

// Shift goes down first although the text writes ^ before +, and both are up again before b, which
// they do not cover.
TEST(KeyNotation, ModifiersGoDownBeforeTheKeyAndUpAfterItInReverse) {
    std::vector<std::pair<win::UINT, bool>> events;
    for (const forms::script::KeyEvent& e : forms::script::keyEvents(parseKeys("^+ab"))) {
        events.emplace_back(e.vk, e.down);
    }
    const std::vector<std::pair<win::UINT, bool>> want = {
        {win::VK_SHIFT, true},    {win::VK_CONTROL, true}, {'A', true}, {'A', false},
        {win::VK_CONTROL, false}, {win::VK_SHIFT, false},  {'B', true}, {'B', false}};
    EXPECT_EQ(events, want);
}

TEST(KeyNotation, MalformedTextsAreRefusedSayingWhere) {
    // In turn: an unclosed brace, an unknown key name, an unclosed group, a stray bracket, a
    // modifier with no key, a repeat that is not a number, a stray brace and a character no key
    // types.
    for (const char* text : {"{ENTER", "{NOPE}", "(ab", "ab)", "%", "{DOWN x}", "}", "\x01"}) {
        EXPECT_THROW(parseKeys(text), std::invalid_argument) << text;
    }
    try {
        parseKeys("ab{NOPE}");
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message has to quote the refused part, so a script's author can find it.
        EXPECT_NE(std::string(e.what()).find("{NOPE}"), std::string::npos) << e.what();
    }
}

} // namespace
