/*
 * Holds the member table behind late-bound calls and carries those calls out. Members are declared
 * first, each adding a description and its accessors at the same position in two parallel lists. A
 * call then finds that position from the dispatch identifier, converts the arguments to their
 * declared types in a temporary buffer, runs the matching accessor and, for methods and property
 * reads, copies by-reference arguments back to the caller.
 */
#include "container/DispatchTable.h"

#include "platform/kernel/RuntimeError.h"

#include <array>
#include <stdexcept>

namespace container {

namespace {

[[noreturn]] void fail(int32_t number) {
    throw win::RuntimeError(number);
}

} // namespace

DispatchTableBase::DispatchTableBase(std::string className, std::string interfaceName,
                                     std::string help) {
    info_.className = std::move(className);
    info_.interfaceName = std::move(interfaceName);
    info_.help = std::move(help);
}

void DispatchTableBase::addMember(MemberInfo info, Entry entry) {
    if (info.id == DISPID_UNKNOWN) {
        // Members declared without an identifier are numbered after the last one.
        DispId last = 0;
        // Counting from 0 leaves negative identifiers out: after members 0 and 5 the next gets 6,
        // and the first member of an empty table gets 1.
        for (const auto& m : info_.members) {
            last = std::max(last, m.id);
        }
        info.id = last + 1;
    }
    // Checked before anything is stored, so a refused declaration leaves the table as it was.
    if (info_.member(info.name) != nullptr || info_.member(info.id) != nullptr) {
        throw std::logic_error("member declared twice: " + info.name);
    }
    // Small identifiers get a direct slot. Declaring 3 first grows the index to four slots, with
    // -1 in 0 to 2 for "no member".
    if (info.id >= 0 && info.id < 256) {
        const auto slot = static_cast<size_t>(info.id);
        if (indexById_.size() <= slot) {
            indexById_.resize(slot + 1, -1);
        }
        // The size before the push below is the position the new member will take.
        indexById_[slot] = static_cast<int16_t>(info_.members.size());
    }
    info_.members.push_back(std::move(info));
    entries_.push_back(std::move(entry));
}

void DispatchTableBase::addProperty(const Decl& decl, Getter get, Setter let, Setter set) {
    // The flags must be read from the accessors here, before the moves below empty them.
    MemberInfo info{decl.name,
                    decl.id,
                    MemberKind::Property,
                    decl.type,
                    decl.params,
                    decl.help,
                    decl.hidden,
                    static_cast<bool>(get),
                    static_cast<bool>(let),
                    static_cast<bool>(set)};
    addMember(std::move(info), Entry{std::move(get), std::move(let), std::move(set), {}});
}

void DispatchTableBase::addMethod(const Decl& decl, Body body) {
    MemberInfo info{decl.name,   decl.id,   MemberKind::Method, decl.type,
                    decl.params, decl.help, decl.hidden};
    info.canGet = false;
    addMember(std::move(info), Entry{{}, {}, {}, std::move(body)});
}

void DispatchTableBase::addEvent(EventInfo event) {
    if (event.id == DISPID_UNKNOWN) {
        // Numbered by position, from 1: the third event declared gets 3.
        event.id = static_cast<DispId>(info_.events.size()) + 1;
    }
    info_.events.push_back(std::move(event));
}

namespace {

// A call's prepared arguments: held in place for the usual handful, on the heap beyond that, so
// that a call by dispatch identifier allocates nothing of its own.
class PreparedArgs {
public:
    static constexpr size_t INLINE = 4;

    explicit PreparedArgs(size_t count) : count_(count) {
        if (count > INLINE) {
            heap_.resize(count);
        }
    }
    // The span points into this object, so the buffer must outlive each use of it.
    std::span<Variant> span() { return {count_ > INLINE ? heap_.data() : inline_.data(), count_}; }

private:
    size_t count_;
    std::array<Variant, INLINE> inline_;
    std::vector<Variant> heap_;
};

// Fills in left-out optional arguments and converts each argument to its declared type.
void prepareArgs(const MemberInfo& info, std::span<Variant> args, std::span<Variant> prepared) {
    // For an assignment the caller has already taken off the new value, so only index arguments
    // count here.
    if (args.size() > info.params.size()) {
        fail(win::err::WrongArgumentCount);
    }
    for (size_t i = 0; i < info.params.size(); ++i) {
        const ParamInfo& p = info.params[i];
        if (i < args.size() && !args[i].isMissing()) {
            prepared[i] = args[i].convertTo(p.type);
        } else if (p.optional) {
            // An empty default is passed as a missing value, which lets the accessor tell that the
            // argument was left out.
            prepared[i] = p.defaultValue.isEmpty() ? Variant::missing() : p.defaultValue;
        } else {
            fail(win::err::ArgumentNotOptional);
        }
    }
}

void writeBack(const MemberInfo& info, std::span<Variant> prepared, std::span<Variant> args) {
    for (size_t i = 0; i < args.size() && i < prepared.size(); ++i) {
        // An argument marked missing stays so in the caller's list, even if the callee filled in
        // its prepared copy.
        if (info.params[i].byRef && !args[i].isMissing()) {
            args[i] = std::move(prepared[i]);
        }
    }
}

} // namespace

int DispatchTableBase::indexOf(DispId id) const {
    // Within the index, -1 is a final answer, since addMember records each identifier from 0 to
    // 255. The scan below finds negative ones and those above 255.
    if (id >= 0 && static_cast<size_t>(id) < indexById_.size()) {
        return indexById_[static_cast<size_t>(id)];
    }
    for (size_t i = 0; i < info_.members.size(); ++i) {
        if (info_.members[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Variant DispatchTableBase::invoke(Dispatch& self, DispId id, InvokeKind kind,
                                  std::span<Variant> args) const {
    const int index = indexOf(id);
    if (index < 0) {
        fail(win::err::MemberNotSupported);
    }
    const MemberInfo* info = &info_.members[static_cast<size_t>(index)];
    const Entry& entry = entries_[static_cast<size_t>(index)];

    if (kind == InvokeKind::Method || kind == InvokeKind::PropertyGet) {
        // Late binding calls a property like a method and reads a method like a property.
        PreparedArgs buffer(info->params.size());
        const std::span<Variant> prepared = buffer.span();
        prepareArgs(*info, args, prepared);
        Variant result;
        if (info->kind == MemberKind::Method) {
            result = entry.body(self, prepared);
        } else if (entry.get) {
            result = entry.get(self, prepared);
        } else {
            fail(win::err::GetNotSupportedWriteOnly);
        }
        // Reached only when the accessor returns: if it throws, the caller's arguments keep their
        // old values.
        writeBack(*info, prepared, args);
        return result;
    }

    // Assignment: the new value is the last argument, index arguments come before it.
    if (info->kind != MemberKind::Property || args.empty()) {
        fail(win::err::MemberNotSupported);
    }
    const Variant& value = args.back();
    PreparedArgs buffer(info->params.size());
    const std::span<Variant> index_args = buffer.span();
    prepareArgs(*info, args.first(args.size() - 1), index_args);
    // A by-value assignment of an object goes to the set accessor if there is one, otherwise to
    // let. An assignment by reference never falls back to let.
    bool byReference = kind == InvokeKind::PropertySet || (value.isObject() && entry.set);
    if (byReference) {
        if (!entry.set) {
            fail(win::err::MemberNotSupported);
        }
        // Empty is let through as well as an object, so a set accessor must cope with a value that
        // holds none.
        if (!value.isObject() && !value.isEmpty()) {
            fail(win::err::ObjectRequired);
        }
        entry.set(self, index_args, value);
        return {};
    }
    if (!entry.let) {
        fail(win::err::SetNotSupportedReadOnly);
    }
    // Properties declared as Variant or Object receive the value unconverted; others get it in
    // their declared type, or the conversion raises its error before let runs.
    bool keepAsIs = info->type == VarType::Variant || info->type == VarType::Object;
    entry.let(self, index_args, keepAsIs ? value : value.convertTo(info->type));
    return {};
}

} // namespace container
