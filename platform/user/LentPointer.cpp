#include "platform/user/LentPointer.h"

#include <unordered_map>

namespace user {

namespace {

struct Loan {
    void* pointer;
    std::type_index type;
};

// Tokens live in their own range so that an ordinary number is rarely taken for one; a number
// that happens to match a live token of the right type is the only confusion left, and a
// receiver only asks for a record where its message promises one.
constexpr uint32_t kTokenBase = 0x4C000000u;
constexpr uint32_t kTokenSpan = 0x00FFFFFFu;

struct Loans {
    std::unordered_map<uint32_t, Loan> live;
    uint32_t next = 1;
};

Loans& loans() {
    static thread_local Loans table;
    return table;
}

} // namespace

win::LPARAM lendPointer(void* pointer, std::type_index type) {
    Loans& table = loans();
    uint32_t token;
    do {
        token = kTokenBase | table.next;
        table.next = table.next % kTokenSpan + 1;
    } while (table.live.contains(token));
    table.live.emplace(token, Loan{pointer, type});
    return static_cast<win::LPARAM>(token);
}

void returnPointer(win::LPARAM token) {
    loans().live.erase(static_cast<uint32_t>(token));
}

void* lentPointer(win::LPARAM token, std::type_index type) {
    const auto& live = loans().live;
    auto it = live.find(static_cast<uint32_t>(token));
    if (it == live.end() || it->second.type != type) {
        return nullptr;
    }
    return it->second.pointer;
}

} // namespace user
