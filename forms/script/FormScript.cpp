/*
 * Runs script steps from inside the thread's own message loop. run() installs next() as the idle
 * handler and pumps messages; each idle call posts one queued key event or hands one step to
 * runStep(), which picks the method for its option and turns an error into a printed line and a
 * count. The --keys step only fills keys_, which next() empties before it starts another step.
 * Names in steps are resolved against the form when the step runs. The watch methods connect event
 * printers and record them, so the destructor can take them off again.
 */
#include "forms/script/FormScript.h"

#include "container/CallText.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/IntrinsicControl.h"
#include "forms/runtime/MenuItem.h"
#include "forms/script/KeyNotation.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/DialogProviders.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Screenshots.h"
#include "platform/user/ScriptedInput.h"
#include "platform/user/Timers.h"
#include "platform/user/User.h"

#include <charconv>
#include <thread>

namespace forms::script {

using container::ObjectRef;
using container::Variant;

namespace {

// "Name" or "Name(3)".
struct ObjectName {
    std::string name;
    // -1 stands for a name given without an index.
    int32_t index = -1;
};

// "lst(2)" gives "lst" and 2. Text without a closing parenthesis at its end, or with something
// other than a number inside, comes back whole with index -1, so the lookup that follows fails on
// the full name.
ObjectName splitIndex(std::string_view text) {
    const size_t open = text.find('(');
    if (open == std::string_view::npos || text.back() != ')') {
        return {std::string(text)};
    }
    int32_t index = -1;
    // Leaves out both parentheses: for "cmd(12)" the size is 7 and open is 3, so 7 - 3 - 2 = 2
    // characters are taken from position 4.
    std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), index).ptr !=
        digits.data() + digits.size()) {
        return {std::string(text)};
    }
    return {std::string(text.substr(0, open)), index};
}

// Splits "OBJECT.MEMBER..." at the first dot outside parentheses (an object "lst(2)" has no
// dot, the member's arguments may: "Move(1.5, 2)").
std::pair<std::string, std::string> splitMember(std::string_view text, std::string_view option) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        // A dot in the first or last position does not split, so both parts are non-empty; ".Text"
        // and "txt." end in the exception.
        if (text[i] == '.' && depth == 0 && i > 0 && i + 1 < text.size()) {
            return {std::string(text.substr(0, i)), std::string(text.substr(i + 1))};
        }
    }
    throw std::invalid_argument(std::string(option) + " wants CONTROL.MEMBER, not " +
                                std::string(text));
}

// The reverse of splitIndex(), so a name printed in an event line can be used in a step as it
// stands.
std::string label(const std::string& name, int32_t index) {
    return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

// Takes r in client coordinates of hwnd and returns a screen point: {10, 20, 110, 60} has its
// centre at (60, 40) before the conversion.
win::POINT centreOf(win::HWND hwnd, win::RECT r) {
    win::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    win::ClientToScreen(hwnd, &p);
    return p;
}

} // namespace

FormScript::FormScript(Form& form, std::FILE* out) : form_(form), out_(out) {}

FormScript::~FormScript() {
    for (auto& [object, id] : connections_) {
        // An object may be gone before the script is; only those still alive are disconnected.
        if (auto alive = object.lock()) {
            alive->disconnect(id);
        }
    }
}

void FormScript::watch(const ObjectRef& object, std::string name) {
    if (!object) {
        return;
    }
    // The handler captures the stream and its own copy of the name, not this, so it does not
    // depend on the script object.
    std::FILE* out = out_;
    const int id =
        object->connect([out, name](const container::EventInfo& event, std::span<Variant> args) {
            std::string line = "event " + name + "." + event.name + "(";
            for (size_t a = 0; a < args.size(); ++a) {
                line += (a ? "," : "") + container::formatArgument(args[a]);
            }
            std::fprintf(out, "%s)\n", line.c_str());
        });
    // Kept as a weak reference, so the record of a connection does not keep the object alive.
    connections_.emplace_back(object, id);
}

// Goes down through the children, so entries of nested submenus are watched as well.
void FormScript::watchMenu(const std::shared_ptr<MenuItem>& menu) {
    watch(menu, label(menu->name(), menu->index()));
    for (const auto& child : menu->children()) {
        watchMenu(child);
    }
}

// Covers what is on the form at the time of the call; a control added later is not connected by
// it.
void FormScript::watchEvents() {
    watch(form_.shared_from_this(), form_.name());
    for (const auto& control : form_.intrinsics()) {
        watch(control, label(control->name(), control->index()));
    }
    for (const auto& site : form_.components()) {
        watch(site->object(), label(site->name(), site->index()));
    }
    for (const auto& menu : form_.menus()) {
        watchMenu(menu);
    }
}

bool FormScript::next(const std::vector<ScriptStep>& steps, size_t& step) {
    // Keys go before steps, one event a call: "--keys ab" queues four events, so the step after it
    // starts on the fifth call.
    if (!keys_.empty()) {
        // Copied and removed before it is posted, so a nested call cannot send the same event
        // again.
        const KeyEvent key = keys_.front();
        keys_.pop_front();
        (key.down ? user::script::keyDown : user::script::keyUp)(key.vk);
        return true;
    }
    if (step >= steps.size()) {
        return false;
    }
    // Moved on first: a step that opens a modal loop runs the next steps from inside it.
    runStep(steps[step++]);
    return true;
}

void FormScript::run(const std::vector<ScriptStep>& steps) {
    // The handler holds this counter by reference, so calls made from nested modal loops advance
    // the same position and no step runs twice.
    size_t step = 0;
    user::IdleHandler previous = user::setIdleHandler([&] { return next(steps, step); });
    // The inner loop also ends on a quit message; as long as steps or keys are left, this one
    // starts it again.
    while (step < steps.size() || !keys_.empty()) {
        win::MSG msg;
        // Ends when the steps are done; a quit (the form closed) does not end the script.
        while (win::GetMessageA(&msg, {}, 0, 0)) {
            win::TranslateMessage(&msg);
            win::DispatchMessageA(&msg);
        }
    }
    // Puts back the handler found at the start, since the one installed above refers to locals of
    // this call.
    user::setIdleHandler(std::move(previous));
    std::fflush(out_);
}

void FormScript::runStep(const ScriptStep& step) {
    // Errors stop here instead of passing through the message loop that called the idle handler.
    // The count makes the program exit with 1.
    try {
        if (step.option == "--set") {
            set(step.value);
        } else if (step.option == "--call") {
            call(step.value);
        } else if (step.option == "--print") {
            print(step.value);
        } else if (step.option == "--click") {
            click(step.value);
        } else if (step.option == "--keys") {
            // Only queues the events; next() posts them after this step has returned.
            for (const KeyEvent& k : keyEvents(parseKeys(step.value))) {
                keys_.push_back(k);
            }
        } else if (step.option == "--advance") {
            advance(step.value);
        } else if (step.option == "--png") {
            screenshot(step.value);
        } else if (step.option == "--answer") {
            answer(step.value);
        }
    } catch (const win::RuntimeError& e) {
        ++errors_;
        std::fprintf(out_, "error %d: %s\n", e.number(), e.description().c_str());
    } catch (const std::invalid_argument& e) {
        ++errors_;
        // A plain argument error gets a number as well, so each kind of failure caught here prints
        // in the same form.
        std::fprintf(out_, "error %d: %s\n", win::err::InvalidArgument, e.what());
    }
    std::fflush(out_);
}

MenuItem* FormScript::menuNamed(std::string_view name) const {
    const ObjectName n = splitIndex(name);
    return form_.menu(n.name, n.index);
}

ObjectRef FormScript::object(std::string_view name) const {
    if (container::equalsNoCase(name, "Me")) {
        return form_.shared_from_this();
    }
    // Controls are looked up before menus, so a control wins if both have the name.
    const ObjectName n = splitIndex(name);
    if (ObjectRef control = form_.control(n.name, n.index)) {
        return control;
    }
    if (MenuItem* menu = form_.menu(n.name, n.index)) {
        return menu->shared_from_this();
    }
    throw win::RuntimeError(win::err::ObjectRequired,
                            "Object required: no control named " + std::string(name));
}

void FormScript::set(const std::string& text) {
    // Splits at the first '=', which the option check has made sure is there. Only the part before
    // it is searched for a dot: "txt.Text=a.b=c" writes "a.b=c" to Text of txt.
    const size_t eq = text.find('=');
    auto [name, property] = splitMember(text.substr(0, eq), "--set");
    const std::string value = text.substr(eq + 1);
    ObjectRef target = object(name);
    const container::MemberInfo* member = target->typeInfo().member(property);
    // This exact word is tested before the kind of property is, and sets a null reference.
    if (value == "Nothing") {
        target->set(property, nullptr);
    } else if (member != nullptr && member->canSet && !member->canLet) {
        target->set(property, object(value));
    } else {
        target->let(property, Variant(value));
    }
}

void FormScript::call(const std::string& text) {
    auto [name, member] = splitMember(text, "--call");
    // Lets a method without arguments be written bare: "lst.Clear" is parsed as "Clear()".
    if (member.find('(') == std::string::npos) {
        member += "()";
    }
    ObjectRef target = object(name);
    std::string error;
    // Resolves names among the arguments: Nothing becomes a null reference, other names go through
    // object(), which raises an error for an unknown one.
    auto op = container::parseCallOp(member, error, [this](std::string_view n) {
        return n == "Nothing" ? std::optional<Variant>(Variant(ObjectRef{}))
                              : std::optional<Variant>(Variant(object(n)));
    });
    if (!op || op->kind != container::CallKind::Call) {
        throw std::invalid_argument("--call " + text + ": " + error);
    }
    Variant result = target->call(op->name, op->args);
    // A call without a result prints no line.
    if (!result.isEmpty()) {
        std::fprintf(out_, "%s\n", container::formatValue(result).c_str());
    }
}

void FormScript::print(const std::string& text) {
    auto [name, member] = splitMember(text, "--print");
    ObjectRef target = object(name);
    std::string error;
    // The member may have arguments: "lst.List(2)" is parsed as "?List(2)" and read with them.
    // Unlike in call(), no resolver for object names is passed.
    auto op = container::parseCallOp("?" + member, error);
    if (!op) {
        throw std::invalid_argument("--print " + text + ": " + error);
    }
    std::fprintf(out_, "%s\n", container::formatValue(target->get(op->name, op->args)).c_str());
}

// Tries the form, intrinsic controls, components and menus in that order. All but menus are
// clicked at the centre of their area on the screen.
void FormScript::click(const std::string& name) {
    if (container::equalsNoCase(name, "Me")) {
        win::RECT r{};
        win::GetClientRect(form_.hwnd(), &r);
        user::script::click(centreOf(form_.hwnd(), r));
        return;
    }
    const ObjectName n = splitIndex(name);
    if (IntrinsicControl* c = form_.intrinsic(n.name, n.index)) {
        if (c->hwnd()) {
            win::RECT r{};
            win::GetClientRect(c->hwnd(), &r);
            user::script::click(centreOf(c->hwnd(), r));
        } else {
            // A control without a window of its own has its bounds in the client area of its
            // container, or of the form if it has none.
            IntrinsicControl* holder = c->containerControl();
            user::script::click(centreOf(holder ? holder->hwnd() : form_.hwnd(), c->pixelBounds()));
        }
        return;
    }
    // A component without a window gives no place to click, so it falls through to the menus and
    // then to the error.
    if (ComponentSite* site = form_.component(n.name, n.index); site && site->hwnd()) {
        win::RECT r{};
        win::GetClientRect(site->hwnd(), &r);
        user::script::click(centreOf(site->hwnd(), r));
        return;
    }
    if (MenuItem* menu = menuNamed(name)) {
        // Choosing a menu entry, as its command does when picked from an open menu.
        menu->click();
        return;
    }
    throw win::RuntimeError(win::err::ObjectRequired,
                            "Object required: nothing named " + name + " to click");
}

void FormScript::advance(const std::string& text) {
    uint64_t remaining = std::stoull(text);
    // In steps to each timer's due time, so a timer fires once for every period that passes.
    while (remaining > 0) {
        const uint64_t now = user::link::now();
        auto due = user::nextTimerDue(std::this_thread::get_id());
        uint64_t step = due && *due > now ? std::min(*due - now, remaining) : remaining;
        // An overdue timer is handled first without moving the clock.
        if (due && *due <= now) {
            step = 0;
        }
        user::link::advance(step);
        remaining -= step;
        user::pumpPendingMessages();
        // An unchanged due time would give step 0 for ever, so one millisecond is spent. A step of
        // 0 has left remaining above 0, so the subtraction cannot wrap.
        if (step == 0 && due && user::nextTimerDue(std::this_thread::get_id()) == due) {
            // The due timer did not fire (its window takes no messages now): move on.
            user::link::advance(1);
            remaining -= 1;
        }
    }
}

void FormScript::screenshot(const std::string& path) {
    // Handles pending paint messages first, so the picture shows the effect of the steps before
    // it.
    user::pumpPendingMessages();
    if (!user::saveScreenPng(path)) {
        throw win::RuntimeError(win::err::PathFileAccess, "Could not write " + path);
    }
}

void FormScript::answer(const std::string& text) {
    // Only the first colon separates, so the answer may contain more: "file:a:b" queues "a:b" for
    // "file". The step belongs before the one that opens the dialog, as the answer waits in a
    // queue.
    const size_t colon = text.find(':');
    user::dialogs::queueAnswer(text.substr(0, colon), text.substr(colon + 1));
}

} // namespace forms::script
