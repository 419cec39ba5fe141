#pragma once
// Late binding: an object reached by member name or dispatch identifier, with property get,
// let (by value) and set (by reference), methods with optional and by-reference arguments, the
// default member, and events raised to connected handlers.

#include "container/TypeInfo.h"
#include "container/Variant.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace container {

enum class InvokeKind : uint8_t { Method, PropertyGet, PropertyLet, PropertySet };

// A handler connected to an object's events. Arguments are passed by reference: a handler may
// change them and the object sees the change when the handler returns.
using EventHandler = std::function<void(const EventInfo& event, std::span<Variant> args)>;

class Dispatch : public std::enable_shared_from_this<Dispatch> {
public:
    Dispatch() = default;
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;
    virtual ~Dispatch();

    virtual const TypeInfo& typeInfo() const = 0;

    // Invokes a member. `args` are the member's arguments in declaration order (by reference:
    // the callee may write to them); for PropertyLet and PropertySet the new value is the last
    // element. Raises win::RuntimeError: 438 unknown member or unsupported kind, 449 a required
    // argument missing, 450 too many arguments, 13 or 6 when an argument does not convert.
    virtual Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) = 0;

    // invoke with the result written into a value the caller keeps. A host that reads a member
    // many times (a field per cell) passes the same value each time; an object may then reuse
    // the value's storage instead of building a new one. By default: result = invoke(...).
    virtual void invokeInto(Variant& result, DispId id, InvokeKind kind, std::span<Variant> args);

    // The dispatch identifier of a member name (any case); raises 438 when there is none.
    DispId idOfName(std::string_view name) const;

    // Conveniences over invoke by name.
    Variant get(std::string_view name);
    Variant get(std::string_view name, std::vector<Variant> args);
    void let(std::string_view name, Variant value);
    void set(std::string_view name, ObjectRef value);
    Variant call(std::string_view name, std::vector<Variant>& args);
    Variant call(std::string_view name);

    // Events. connect returns an id for disconnect.
    int connect(EventHandler handler);
    void disconnect(int id);

protected:
    // Raises an event by name to every connected handler, in connection order.
    void raiseEvent(std::string_view name, std::span<Variant> args = {});
    // The same for an event of typeInfo() found beforehand, for events raised very often.
    void raiseEvent(const EventInfo& event, std::span<Variant> args = {});

private:
    using HandlerList = std::vector<std::pair<int, EventHandler>>;
    // Shared with the events running: connect and disconnect make a new list, so a running event
    // keeps walking the handlers connected when it began, and raising one copies no handler.
    std::shared_ptr<const HandlerList> handlers_;
    int nextHandlerId_ = 1;
};

// Late-bound assignment to an object's default member.
void letDefault(const ObjectRef& object, Variant value);
Variant getDefault(const ObjectRef& object);

} // namespace container
