#pragma once
// The run-time error an action raises, for checks such as
//   EXPECT_EQ(errorOf([&] { c->let("Level", 255); }), 7450);
// Number 0 means the action raised nothing. Errors other than run-time errors pass through.

#include "platform/kernel/RuntimeError.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

namespace testkit {

struct RaisedError {
    int32_t number = 0;
    std::string text;

    friend bool operator==(const RaisedError& e, int32_t number) { return e.number == number; }
    friend std::ostream& operator<<(std::ostream& out, const RaisedError& e) {
        return e.number == 0 ? out << "no error" : out << "error " << e.number << ": " << e.text;
    }
};

template <class Action> RaisedError errorOf(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const win::RuntimeError& e) {
        return {e.number(), e.description()};
    }
    return {};
}

} // namespace testkit
