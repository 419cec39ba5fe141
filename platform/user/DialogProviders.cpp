/*
 * Holds the state behind the dialog kinds: the queues of scripted answers and a provider slot each
 * for the file and colour dialogs. ask() calls takeScriptedAnswer() first and turns to the slot's
 * provider when no answer waits. Colour text is written and read here too, as COLORREF values with
 * red in the lowest byte.
 */
#include "platform/user/DialogProviders.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <sstream>

namespace user::dialogs {

namespace {

// The environment is read once, on first use, so its answers stand before those queued later, and
// clearScriptedAnswers() does not bring them back. Items split at ';' and then at the first colon:
// "file:C:\DATA\a.txt" gives the kind "file" and the answer "C:\DATA\a.txt". An item without a
// colon is skipped.
std::map<std::string, std::deque<std::string>, std::less<>>& queues() {
    static std::map<std::string, std::deque<std::string>, std::less<>> byKind = [] {
        std::map<std::string, std::deque<std::string>, std::less<>> loaded;
        if (const char* env = std::getenv("FORMWORK_DIALOG_ANSWERS")) {
            std::stringstream in(env);
            for (std::string item; std::getline(in, item, ';');) {
                const size_t colon = item.find(':');
                if (colon != std::string::npos) {
                    loaded[item.substr(0, colon)].push_back(item.substr(colon + 1));
                }
            }
        }
        return loaded;
    }();
    return byKind;
}

} // namespace

void queueAnswer(std::string kind, std::string answer) {
    queues()[std::move(kind)].push_back(std::move(answer));
}

std::optional<std::string> takeScriptedAnswer(std::string_view kind, std::string_view what) {
    auto it = queues().find(kind);
    // An emptied queue stays in the map, so finding the kind is not enough.
    if (it == queues().end() || it->second.empty()) {
        return std::nullopt;
    }
    std::string answer = std::move(it->second.front());
    it->second.pop_front();
    std::fprintf(stderr, "%.*s dialog \"%.*s\": %s\n", int(kind.size()), kind.data(),
                 int(what.size()), what.data(), answer.c_str());
    return answer;
}

void clearScriptedAnswers() {
    queues().clear();
}

void reportBadAnswer(std::string_view kind, std::string_view answer, std::string_view why) {
    std::fprintf(stderr, "%.*s dialog: answer \"%.*s\" not taken (%.*s); cancelled\n",
                 int(kind.size()), kind.data(), int(answer.size()), answer.data(), int(why.size()),
                 why.data());
}

std::string colorText(win::COLORREF color) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%06X&", color & 0xFFFFFF);
    return buf;
}

std::optional<win::COLORREF> parseColorText(std::string_view text) {
    std::string digits(text);
    int base = 10;
    bool rgbOrder = false;
    if (digits.size() > 2 && digits[0] == '&' && (digits[1] == 'H' || digits[1] == 'h')) {
        digits = digits.substr(2);
        if (!digits.empty() && digits.back() == '&') {
            digits.pop_back();
        }
        base = 16;
    } else if (!digits.empty() && digits[0] == '#') {
        digits = digits.substr(1);
        base = 16;
        rgbOrder = true;
    }
    // strtoul would accept a sign or leading spaces, so they are refused first, and the limit of
    // eight digits keeps the value within 32 bits.
    if (digits.empty() || digits.size() > 8 || (rgbOrder && digits.size() != 6) ||
        digits.find_first_of("+- ") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, base);
    if (*end != '\0' || value > 0xFFFFFF) {
        return std::nullopt;
    }
    if (rgbOrder) {
        // "#FF8000" has red in the high byte, the reverse of COLORREF, and comes out as 0x0080FF.
        return win::RGB(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value));
    }
    return static_cast<win::COLORREF>(value);
}

ProviderSlot<FileRequest, FileAnswer>& fileDialogs() {
    static ProviderSlot<FileRequest, FileAnswer> slot;
    return slot;
}

ProviderSlot<ColorRequest, ColorAnswer>& colorDialogs() {
    static ProviderSlot<ColorRequest, ColorAnswer> slot;
    return slot;
}

} // namespace user::dialogs
