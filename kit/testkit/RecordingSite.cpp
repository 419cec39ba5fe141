/*
 * Turns what a hosted control does into log lines and typed records that a test can compare.
 * watch() connects a handler that fills log and events and then runs onEvent; the note functions
 * add what the site hears. The connections are kept so that the destructor can undo them.
 */
#include "kit/testkit/RecordingSite.h"

#include "platform/kernel/RuntimeError.h"

namespace testkit {

using container::Variant;
using container::VarType;

std::string describe(const Variant& value) {
    switch (value.type()) {
    case VarType::Empty:
        return "Empty";
    case VarType::Object:
        return value.toObject() ? "<object>" : "Nothing";
    case VarType::Missing:
        return "<missing>";
    default:
        try {
            return value.toString();
        } catch (const win::RuntimeError&) {
            return "<" + std::string(container::varTypeName(value.type())) + ">";
        }
    }
}

// The handlers capture this, so one left connected would write into a destroyed recording. Objects
// that died earlier fail the lock and are skipped.
Recording::~Recording() {
    for (const auto& [object, id] : connections_) {
        if (const auto alive = object.lock()) {
            alive->disconnect(id);
        }
    }
}

void Recording::watch(const container::ObjectRef& object) {
    const int id =
        object->connect([this](const container::EventInfo& event, std::span<Variant> args) {
            RecordedEvent seen{event.name, {args.begin(), args.end()}};
            std::string line = event.name;
            if (!args.empty()) {
                line += '(';
                for (size_t i = 0; i < args.size(); ++i) {
                    line += (i > 0 ? ", " : "") + describe(args[i]);
                }
                line += ')';
            }
            log.push_back(std::move(line));
            events.push_back(seen);
            // The handler gets the local copy, so it may call clear() without losing its argument.
            if (onEvent) {
                onEvent(seen);
            }
        });
    connections_.emplace_back(object, id);
}

// Connections and onEvent stay, so recording goes on after a clear.
void Recording::clear() {
    log.clear();
    changes.clear();
    events.clear();
    errors.clear();
    extents.clear();
    warnings.clear();
    invalidations = 0;
}

void Recording::noteChange(std::string_view name) {
    changes.emplace_back(name);
    log.push_back("changed:" + std::string(name));
}

void Recording::noteBox(std::string_view caption, std::string_view text) {
    log.push_back("box:" + std::string(caption) + "|" + std::string(text));
}

void RecordingSite::switchUserMode(container::Control& control, bool userMode) {
    // The mode changes first, so a control that asks the site from ambientChanged() gets the new
    // value.
    setUserMode(userMode);
    control.ambientChanged(container::kAmbientUserMode);
}

} // namespace testkit
