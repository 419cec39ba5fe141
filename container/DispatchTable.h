#pragma once
// Per-class member tables, built once per class: each member's type information together with
// its getter, setter or method body. A DispatchObject<T> answers invoke from its class's table,
// so an unknown name or an unsupported access is a clean run-time error, never a crash.
//
//   static const DispatchTable<Archive>& table() {
//       static const auto t = DispatchTable<Archive>("TresselPro", "_DTresselPro", "Tressel Pro")
//           .property({"Level", 1, VarType::Integer, "Sets the level"},
//                     [](Archive& a) { return Variant(a.level()); },
//                     [](Archive& a, const Variant& v) { a.setLevel(v.toInteger()); })
//           .method({"Compress", 2, VarType::Variant, "Start compressing"},
//                   [](Archive& a, std::span<Variant>) { return a.compress(); })
//           .event({"Completed", 1});
//       return t;
//   }

#include "container/Dispatch.h"

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace container {

// Shorthand for declaring a member: name, id, type, help text.
struct Decl {
    std::string name;
    DispId id = DISPID_UNKNOWN;
    VarType type = VarType::Variant;
    std::string help;
    std::vector<ParamInfo> params = {};
    bool hidden = false;
};

// The type-erased part: member lookup, argument checking and conversion.
class DispatchTableBase {
public:
    using Getter = std::function<Variant(Dispatch&, std::span<Variant> index)>;
    using Setter = std::function<void(Dispatch&, std::span<Variant> index, const Variant& value)>;
    using Body = std::function<Variant(Dispatch&, std::span<Variant> args)>;

    const TypeInfo& typeInfo() const { return info_; }
    Variant invoke(Dispatch& self, DispId id, InvokeKind kind, std::span<Variant> args) const;

protected:
    DispatchTableBase(std::string className, std::string interfaceName, std::string help);
    void addProperty(const Decl& decl, Getter get, Setter let, Setter set);
    void addMethod(const Decl& decl, Body body);
    void addEvent(EventInfo event);

private:
    struct Entry {
        Getter get;
        Setter let;
        Setter set;
        Body body;
    };
    void addMember(MemberInfo info, Entry entry);
    // Index of the member with identifier `id` in info_.members, or -1.
    int indexOf(DispId id) const;

    TypeInfo info_;
    std::vector<Entry> entries_; // parallel to info_.members
    // Identifiers 0 to 255 (nearly all of them) map straight to their member's index; others
    // are looked for among the members.
    std::vector<int16_t> indexById_;
};

template <class T> class DispatchTable : public DispatchTableBase {
public:
    using Get = std::function<Variant(T&)>;
    using Let = std::function<void(T&, const Variant&)>;
    using IndexedGet = std::function<Variant(T&, std::span<Variant>)>;
    using IndexedLet = std::function<void(T&, std::span<Variant>, const Variant&)>;
    using Method = std::function<Variant(T&, std::span<Variant>)>;

    DispatchTable(std::string className, std::string interfaceName, std::string help = {})
        : DispatchTableBase(std::move(className), std::move(interfaceName), std::move(help)) {}

    // A property read (and written when `let` is given) by value.
    DispatchTable&& property(const Decl& decl, Get get, Let let = {}) && {
        addProperty(decl, wrapGet(std::move(get)), wrapLet(std::move(let)), {});
        return std::move(*this);
    }
    // A property with index parameters (decl.params), e.g. Fld(index).
    DispatchTable&& indexedProperty(const Decl& decl, IndexedGet get, IndexedLet let = {}) && {
        Getter g = get ? Getter([get](Dispatch& d, std::span<Variant> i) {
            return get(static_cast<T&>(d), i);
        })
                       : Getter{};
        Setter l = let ? Setter([let](Dispatch& d, std::span<Variant> i, const Variant& v) {
            let(static_cast<T&>(d), i, v);
        })
                       : Setter{};
        addProperty(decl, std::move(g), std::move(l), {});
        return std::move(*this);
    }
    // An object property assigned by reference (Set).
    DispatchTable&& objectProperty(const Decl& decl, Get get, Let set) && {
        addProperty(decl, wrapGet(std::move(get)), {}, wrapLet(std::move(set)));
        return std::move(*this);
    }
    DispatchTable&& method(const Decl& decl, Method body) && {
        addMethod(decl, [body](Dispatch& d, std::span<Variant> a) {
            return body(static_cast<T&>(d), a);
        });
        return std::move(*this);
    }
    DispatchTable&& event(EventInfo event) && {
        addEvent(std::move(event));
        return std::move(*this);
    }

private:
    static Getter wrapGet(Get get) {
        if (!get) {
            return {};
        }
        return [get](Dispatch& d, std::span<Variant>) { return get(static_cast<T&>(d)); };
    }
    static Setter wrapLet(Let let) {
        if (!let) {
            return {};
        }
        return [let](Dispatch& d, std::span<Variant>, const Variant& v) {
            let(static_cast<T&>(d), v);
        };
    }
};

// An object whose members come from its class's table: T must provide
// `static const DispatchTableBase& table();`.
template <class T, class Base = Dispatch> class DispatchObject : public Base {
public:
    using Base::Base;
    const TypeInfo& typeInfo() const override { return T::table().typeInfo(); }
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
        return T::table().invoke(*this, id, kind, args);
    }
};

} // namespace container
