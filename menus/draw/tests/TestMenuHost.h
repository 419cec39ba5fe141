#pragma once
// A MenuHost for tests: tables created as loading creates them, and the events it receives
// written down as text ("Click(0,5,7)", "MenuHelp(0,5,7,Opens a file)").

#include "menus/model/MenuRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace menus::testing {

class TestMenuHost : public MenuHost {
public:
    TestMenuHost() {
        items_.createLoaded();
        menus_.createLoaded();
    }
    ItemTable& items() override { return items_; }
    MenuTable& menus() override { return menus_; }
    ControlState& state() override { return state_; }
    void raiseMenuHelp(int16_t menuNum, int16_t commandNum, int16_t index,
                       const std::string& helpText) override {
        events.push_back("MenuHelp(" + std::to_string(menuNum) + "," + std::to_string(commandNum) +
                         "," + std::to_string(index) + "," + helpText + ")");
        if (onEvent) {
            onEvent();
        }
    }
    void raiseClick(int16_t menuNum, int16_t commandNum, int16_t index) override {
        events.push_back("Click(" + std::to_string(menuNum) + "," + std::to_string(commandNum) +
                         "," + std::to_string(index) + ")");
        if (onEvent) {
            onEvent();
        }
    }

    MenuItemRecord& item(int n) { return items_.ensure(n); }
    MenuRecord& menu(int n) { return menus_.ensure(n); }

    std::vector<std::string> events;
    std::function<void()> onEvent; // runs after each event, as a host's handler would

private:
    ItemTable items_;
    MenuTable menus_;
    ControlState state_;
};

} // namespace menus::testing
