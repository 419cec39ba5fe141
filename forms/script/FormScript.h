#pragma once
// Drives a shown form from script steps (see ScriptOptions.h) and prints what happens:
//
//   event NAME.Event(args)   every event of the form, its controls, components and menus
//   VALUE                    what --print reads, alone on its line (a call's result too)
//   error N: TEXT            a step that failed; the script goes on with the next step
//
// Each step runs when the thread has nothing else to do (an idle handler), so the input a step
// posts is handled before the next step runs, and a step that opens a menu or a modal dialog
// (a message box, a dialog form) lets the following steps act inside it: their keys reach
// whatever has the input then. Typed keys go the same way, one press or release each time,
// so a key that opens a menu has the next key of the same text typed into that menu. Steps left
// when the script ends find the menus and dialogs closed as if the user had gone away (their
// default answers).

#include "container/Variant.h"
#include "forms/script/KeyNotation.h"
#include "forms/script/ScriptOptions.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace forms {
class Form;
class MenuItem;
} // namespace forms

namespace forms::script {

class FormScript {
public:
    explicit FormScript(Form& form, std::FILE* out = stdout);
    ~FormScript();
    FormScript(const FormScript&) = delete;
    FormScript& operator=(const FormScript&) = delete;

    // From now on prints the events of the form and of everything on it.
    void watchEvents();
    // Runs the steps in order; returns when they are done and their input handled.
    void run(const std::vector<ScriptStep>& steps);
    // How many steps failed.
    int errors() const { return errors_; }

private:
    // Posts the next queued key event, or runs the next step; false when both are done.
    bool next(const std::vector<ScriptStep>& steps, size_t& step);
    void runStep(const ScriptStep& step);
    void set(const std::string& text);
    void call(const std::string& text);
    void print(const std::string& text);
    void click(const std::string& name);
    void advance(const std::string& ms);
    void screenshot(const std::string& path);
    void answer(const std::string& text);

    // Me, a control (NAME or NAME(i)), a menu; raises 424 when there is no such object.
    container::ObjectRef object(std::string_view name) const;
    MenuItem* menuNamed(std::string_view name) const;
    void watch(const container::ObjectRef& object, std::string label);
    void watchMenu(const std::shared_ptr<MenuItem>& menu);

    Form& form_;
    std::FILE* out_;
    int errors_ = 0;
    std::deque<KeyEvent> keys_; // typed by --keys, not yet posted
    std::vector<std::pair<std::weak_ptr<container::Dispatch>, int>> connections_;
};

} // namespace forms::script
