#pragma once
// What a host saw of a control. The log holds, in order: "changed:Name" for each
// property-changed notification, events as "Name" or "Name(arg, arg)", "box:Caption|Text" for
// an information box the control asked for, and "error N: text" for each run-time error that
// attempt() caught. Invalidations and extents are kept apart from the log, since many writes
// repaint, and so are the warnings about saved values the control could not take.
//
// RecordingSite is a site of its own (a control hosted by a test, no form); FormHost puts the
// same recording on a form's component site.

#include "container/Control.h"
#include "container/Site.h"
#include "kit/testkit/ErrorOf.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testkit {

struct RecordedEvent {
    std::string name;
    std::vector<container::Variant> args; // as the handlers saw them on their way in
};

// A value as the log shows it: text as it stands, numbers in decimal, "Empty", "Nothing" or
// "<object>".
std::string describe(const container::Variant& value);

class Recording {
public:
    Recording() = default;
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    // Disconnects from the objects still alive.
    virtual ~Recording();

    // Connects to the object's events; runs onEvent (when set) after logging each one.
    void watch(const container::ObjectRef& object);
    // Runs the action; a run-time error it raises is logged and returned instead of thrown.
    template <class Action> RaisedError attempt(Action&& action) {
        RaisedError error = errorOf(std::forward<Action>(action));
        if (error.number != 0) {
            errors.push_back(error);
            log.push_back("error " + std::to_string(error.number) + ": " + error.text);
        }
        return error;
    }
    // Forgets everything recorded so far.
    void clear();

    std::vector<std::string> log;
    std::vector<std::string> changes;
    std::vector<RecordedEvent> events;
    std::vector<RaisedError> errors;
    std::vector<std::pair<int32_t, int32_t>> extents;
    // Saved values the control could not take while it read its properties.
    std::vector<container::LoadWarning> warnings;
    int invalidations = 0;
    std::function<void(const RecordedEvent&)> onEvent;

protected:
    void noteChange(std::string_view name);
    void noteBox(std::string_view caption, std::string_view text);
    void noteExtent(int32_t width, int32_t height) { extents.emplace_back(width, height); }
    void noteInvalidate() { ++invalidations; }
    void noteWarning(const container::LoadWarning& warning) { warnings.push_back(warning); }

private:
    std::vector<std::pair<std::weak_ptr<container::Dispatch>, int>> connections_;
};

class RecordingSite : public container::SimpleSite, public Recording {
public:
    explicit RecordingSite(bool userMode = true) : SimpleSite(userMode) {}

    // Changes the ambient UserMode and tells the control, as a container does.
    void switchUserMode(container::Control& control, bool userMode);

    void propertyChanged(container::Control&, std::string_view name) override { noteChange(name); }
    void loadWarning(container::Control&, const container::LoadWarning& warning) override {
        noteWarning(warning);
    }
    void invalidate(container::Control&) override { noteInvalidate(); }
    void setExtent(container::Control&, int32_t width, int32_t height) override {
        noteExtent(width, height);
    }
    bool showInformation(std::string_view caption, std::string_view text) override {
        noteBox(caption, text);
        return true;
    }
};

} // namespace testkit
