#include "container/Dispatch.h"

#include "platform/kernel/RuntimeError.h"

#include <stdexcept>
#include <string>

namespace container {

// Out of line so the class's type information lives in this library, shared by every module.
Dispatch::~Dispatch() = default;

DispId Dispatch::idOfName(std::string_view name) const {
    if (const MemberInfo* m = typeInfo().member(name)) {
        return m->id;
    }
    throw win::RuntimeError(win::err::MemberNotSupported);
}

Variant Dispatch::get(std::string_view name) {
    return invoke(idOfName(name), InvokeKind::PropertyGet, {});
}

Variant Dispatch::get(std::string_view name, std::vector<Variant> args) {
    return invoke(idOfName(name), InvokeKind::PropertyGet, args);
}

void Dispatch::let(std::string_view name, Variant value) {
    invoke(idOfName(name), InvokeKind::PropertyLet, std::span<Variant>(&value, 1));
}

void Dispatch::set(std::string_view name, ObjectRef value) {
    Variant v(std::move(value));
    invoke(idOfName(name), InvokeKind::PropertySet, std::span<Variant>(&v, 1));
}

Variant Dispatch::call(std::string_view name, std::vector<Variant>& args) {
    return invoke(idOfName(name), InvokeKind::Method, args);
}

Variant Dispatch::call(std::string_view name) {
    return invoke(idOfName(name), InvokeKind::Method, {});
}

void Dispatch::invokeInto(Variant& result, DispId id, InvokeKind kind, std::span<Variant> args) {
    result = invoke(id, kind, args);
}

int Dispatch::connect(EventHandler handler) {
    int id = nextHandlerId_++;
    auto list =
        handlers_ ? std::make_shared<HandlerList>(*handlers_) : std::make_shared<HandlerList>();
    list->emplace_back(id, std::move(handler));
    handlers_ = std::move(list);
    return id;
}

void Dispatch::disconnect(int id) {
    if (!handlers_) {
        return;
    }
    auto list = std::make_shared<HandlerList>(*handlers_);
    std::erase_if(*list, [id](const auto& h) { return h.first == id; });
    handlers_ = std::move(list);
}

void Dispatch::raiseEvent(std::string_view name, std::span<Variant> args) {
    const EventInfo* event = typeInfo().event(name);
    if (event == nullptr) {
        // A control raising an event it never declared is a bug in the control.
        throw std::logic_error("event not declared: " + std::string(name));
    }
    raiseEvent(*event, args);
}

void Dispatch::raiseEvent(const EventInfo& event, std::span<Variant> args) {
    // Handlers may connect or disconnect while the event runs: the list held here stays as it
    // was, and so does every handler in it, even one that disconnects itself.
    const std::shared_ptr<const HandlerList> handlers = handlers_;
    if (!handlers) {
        return;
    }
    for (const auto& [id, handler] : *handlers) {
        handler(event, args);
    }
}

void letDefault(const ObjectRef& object, Variant value) {
    if (!object) {
        throw win::RuntimeError(win::err::ObjectNotSet);
    }
    object->invoke(DISPID_VALUE, InvokeKind::PropertyLet, std::span<Variant>(&value, 1));
}

Variant getDefault(const ObjectRef& object) {
    if (!object) {
        throw win::RuntimeError(win::err::ObjectNotSet);
    }
    return object->invoke(DISPID_VALUE, InvokeKind::PropertyGet, {});
}

} // namespace container
