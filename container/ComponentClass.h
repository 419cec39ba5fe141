#pragma once
// A component class described once: its identity and class settings, and each member with its
// dispatch identifier, type, help text, access rules and, for a persisted property, where it is
// kept and its default. The description is the class's dispatch table, its registration entry
// and its property exchange at once:
//
//   class Archive : public container::Component<Archive> {
//   public:
//       static const container::ComponentClass<Archive>& declaration();
//       ...
//   };
//
//   const container::ComponentClass<Archive>& Archive::declaration() {
//       static const auto d =
//           container::ComponentClass<Archive>({.progId = "KVPro.TresselPro", ...})
//               .property({"Level", 16, VarType::Integer, "The compression level"},
//                         &Archive::level, &Archive::setLevel, saved(&Archive::level_, 512))
//               .field({"Web", 15, VarType::Boolean, "", {}, {}, true}, &Archive::web_, false)
//               .method({"Compress", 18, VarType::Variant, "Start"}, ...)
//               .event({"Completed", 1});
//       return d;
//   }
//
// What the declaration does for every property:
// - a read or write the access rules refuse raises the container's standard error;
// - an accepted write is announced to the container (Control::propertyChanged), unless the
//   member says Announce::Never or its setter returns false (the write was ignored);
// - initProperties gives each persisted property its default; writeProperties stores it under
//   its name unless it equals the default;
// - readProperties takes each saved value converted to the member's type, straight into the
//   field (without the setter's rules). A saved value that does not convert, or that the field's
//   check refuses, leaves the default in place, is reported to the site as a load warning, and is
//   written back unchanged at the next save unless the property is set in between.

#include "container/ClassRegistry.h"
#include "container/Control.h"
#include "container/DispatchTable.h"
#include "container/PropertyBag.h"
#include "platform/kernel/RuntimeError.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace container {

// What a property refuses, per situation: 0 allows, any other value is the error raised (one of
// the container's standard property errors). Rules combine with |; where both name an error for
// the same situation, the left one's stands.
struct Access {
    int32_t readAtDesign = 0;
    int32_t readAtRun = 0;
    int32_t writeAtDesign = 0;
    int32_t writeAtRun = 0;

    constexpr Access operator|(const Access& o) const {
        return {readAtDesign != 0 ? readAtDesign : o.readAtDesign,
                readAtRun != 0 ? readAtRun : o.readAtRun,
                writeAtDesign != 0 ? writeAtDesign : o.writeAtDesign,
                writeAtRun != 0 ? writeAtRun : o.writeAtRun};
    }
};

inline constexpr Access kReadWrite{};
inline constexpr Access kNoWriteAtRunTime{0, 0, 0, 382};    // setting not supported at run time
inline constexpr Access kReadOnly{0, 0, 383, 383};          // set not supported (read-only)
inline constexpr Access kNoWriteAtDesignTime{0, 0, 387, 0}; // setting not permitted
inline constexpr Access kNoReadAtRunTime{0, 393, 0, 0};     // get not supported at run time
inline constexpr Access kWriteOnly{394, 394, 0, 0};         // get not supported (write-only)

enum class Announce : uint8_t { OnWrite, Never };

// A member of the class as hosts and property browsers see it.
struct Member {
    std::string name;
    DispId id = DISPID_UNKNOWN;
    VarType type = VarType::Variant;
    std::string help;
    Access access = {};
    Announce announce = Announce::OnWrite;
    bool hidden = false; // not shown by property browsers
    std::vector<ParamInfo> params = {};
};

// The settings a class declares at registration.
struct ClassSettings {
    bool invisibleAtRunTime = false;
    bool controlContainer = false;
    bool alignable = false;
};

// What the class's About box says; the container shows it (ControlSite::showInformation).
struct AboutBox {
    std::string title;
    std::string text;
};

struct ClassDecl {
    std::string progId;      // "KVPro.TresselPro"
    std::string clsid;       // "{...}"
    std::string typeName;    // "TresselPro"
    std::string typeLibName; // "KVPro"
    std::string typeLibId;   // "{...}"
    std::string typeLibVersion = "1.0";
    std::string typeLibHelp;   // "Tressel Pro"
    std::string className;     // type information: "TresselPro"
    std::string interfaceName; // "_DTresselPro"
    std::string help;          // the class's help text
    ClassSettings settings = {};
    bool insertable = false;
    AboutBox about = {};
};

// The registration status bits of a control with these settings.
uint32_t miscStatusOf(const ClassSettings& settings);

// Raise the declared access error for a read or a write in the control's present mode.
void checkRead(const Control& control, const Access& access);
void checkWrite(const Control& control, const Access& access);
// Reports and keeps a saved value the control could not take.
void refuseSavedValue(Control& control, std::string_view name, const Variant& saved,
                      const win::RuntimeError& error);

// A value of a field's type from a value of the member's type.
template <class V> V fromVariant(const Variant& v) {
    if constexpr (std::is_same_v<V, Variant>) {
        return v;
    } else if constexpr (std::is_same_v<V, bool>) {
        return v.toBool();
    } else if constexpr (std::is_same_v<V, int16_t>) {
        return v.toInteger();
    } else if constexpr (std::is_same_v<V, int32_t>) {
        return v.toLong();
    } else if constexpr (std::is_same_v<V, float>) {
        return v.toSingle();
    } else if constexpr (std::is_same_v<V, double>) {
        return v.toDouble();
    } else if constexpr (std::is_same_v<V, std::string>) {
        return v.toString();
    } else if constexpr (std::is_same_v<V, ObjectRef>) {
        return v.toObject();
    } else {
        static_assert(sizeof(V) == 0, "no conversion from a Variant to this field type");
    }
}

// Where a persisted property is kept, with its default: what is written at save, and what takes
// a saved value (it may refuse one by raising).
template <class T> struct Saved {
    Variant defaultValue;
    std::function<Variant(const T&)> value;
    std::function<void(T&, const Variant&)> store;
};

// A persisted property kept in a field (a member pointer or a function giving the field), with
// an optional check that raises for a value the property refuses.
template <class T, class V, class Check = std::nullptr_t>
Saved<T> saved(V T::*field, std::type_identity_t<V> defaultValue, Check check = nullptr) {
    return savedAt<T, V>([field](T& c) -> V& { return c.*field; }, std::move(defaultValue),
                         std::move(check));
}

template <class T, class V, class Ref, class Check = std::nullptr_t>
Saved<T> savedAt(Ref ref, V defaultValue, Check check = nullptr) {
    Saved<T> s;
    s.defaultValue = Variant(defaultValue);
    s.value = [ref](const T& c) { return Variant(ref(const_cast<T&>(c))); };
    s.store = [ref, check](T& c, const Variant& v) {
        V value = fromVariant<V>(v);
        if constexpr (!std::is_same_v<Check, std::nullptr_t>) {
            check(value);
        }
        ref(c) = std::move(value);
    };
    return s;
}

namespace detail {

template <class F> struct SetterArg {};
template <class C, class R, class A> struct SetterArg<R (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};

template <class T, class Get> Variant callGet(const Get& get, T& c) {
    using R = std::remove_cvref_t<std::invoke_result_t<const Get&, T&>>;
    if constexpr (std::is_same_v<R, Variant>) {
        return std::invoke(get, c);
    } else {
        return Variant(R(std::invoke(get, c)));
    }
}

// Calls a setter given either the Variant itself or the value converted to the setter's
// argument type; true when the write was accepted.
template <class T, class Let> bool callLet(const Let& let, T& c, const Variant& v) {
    auto call = [&]() -> decltype(auto) {
        if constexpr (std::is_invocable_v<const Let&, T&, const Variant&>) {
            return std::invoke(let, c, v);
        } else {
            using A = typename SetterArg<Let>::type;
            return std::invoke(let, c, fromVariant<A>(v));
        }
    };
    if constexpr (std::is_same_v<decltype(call()), bool>) {
        return call();
    } else {
        call();
        return true;
    }
}

} // namespace detail

template <class T> class ComponentClass : public DispatchTable<T> {
public:
    using Base = DispatchTable<T>;

    explicit ComponentClass(ClassDecl decl)
        : Base(decl.className, decl.interfaceName, decl.help), decl_(std::move(decl)) {}

    // A property the host reads through `get` and, when given, writes through `let`. A getter is
    // a const member function or a callable on T&; a setter a member function taking the value
    // or a callable (T&, const Variant&), returning bool when it may ignore a write.
    template <class Get, class Let = std::nullptr_t>
    ComponentClass&& property(Member m, Get get, Let let = nullptr) && {
        add(std::move(m), std::move(get), std::move(let), {}, false);
        return std::move(*this);
    }
    // The same, persisted.
    template <class Get, class Let>
    ComponentClass&& property(Member m, Get get, Let let, Saved<T> saved) && {
        add(std::move(m), std::move(get), std::move(let), std::move(saved), true);
        return std::move(*this);
    }
    // A persisted property read and written as its field stands; a check raises for a value the
    // property refuses (from the host and from the saved properties alike).
    template <class V, class Check = std::nullptr_t>
    ComponentClass&& field(Member m, V T::*f, std::type_identity_t<V> defaultValue,
                           Check check = nullptr) && {
        return std::move(*this).template fieldAt<V>(
            std::move(m), [f](T& c) -> V& { return c.*f; }, std::move(defaultValue),
            std::move(check));
    }
    // The same for a field reached through a function of the object (c) -> V&.
    template <class V, class Ref, class Check = std::nullptr_t>
    ComponentClass&& fieldAt(Member m, Ref ref, std::type_identity_t<V> defaultValue,
                             Check check = nullptr) && {
        auto get = [ref](T& c) { return V(ref(c)); };
        auto let = [ref, check](T& c, const Variant& v) {
            V value = fromVariant<V>(v);
            if constexpr (!std::is_same_v<Check, std::nullptr_t>) {
                check(value);
            }
            ref(c) = std::move(value);
        };
        add(std::move(m), get, let, savedAt<T, V>(ref, std::move(defaultValue), check), true);
        return std::move(*this);
    }
    // An object property assigned by reference (Set), persisted when `saved` holds a function.
    template <class Get, class SetRef>
    ComponentClass&& objectProperty(Member m, Get get, SetRef set, Saved<T> saved = {}) && {
        const bool persisted = static_cast<bool>(saved.store);
        if (persisted) {
            persisted_.push_back({m.name, m.type, std::move(saved)});
        }
        Base::addProperty(decl(m), getter(m, std::move(get)), {},
                          setter(m, std::move(set), persisted));
        return std::move(*this);
    }
    template <class IndexedGet> ComponentClass&& indexedProperty(Member m, IndexedGet get) && {
        auto wrapped = [get, access = m.access](Dispatch& d, std::span<Variant> index) {
            T& c = static_cast<T&>(d);
            checkRead(c, access);
            return get(c, index);
        };
        Base::addProperty(decl(m), wrapped, {}, {});
        return std::move(*this);
    }
    template <class Body> ComponentClass&& method(Member m, Body body) && {
        Base::addMethod(decl(m), [body](Dispatch& d, std::span<Variant> args) -> Variant {
            T& c = static_cast<T&>(d);
            if constexpr (std::is_same_v<std::invoke_result_t<const Body&, T&, std::span<Variant>>,
                                         void>) {
                body(c, args);
                return {};
            } else {
                return body(c, args);
            }
        });
        return std::move(*this);
    }
    ComponentClass&& event(EventInfo e) && {
        Base::addEvent(std::move(e));
        return std::move(*this);
    }
    // Saved first of all, whatever the properties: a format version of the saved properties.
    ComponentClass&& versionStamp(std::string name, Variant value) && {
        stampName_ = std::move(name);
        stampValue_ = std::move(value);
        return std::move(*this);
    }
    // The order properties are saved in, when it is not the order they are declared in.
    ComponentClass&& exchangeOrder(std::initializer_list<std::string_view> names) && {
        std::vector<Persisted> ordered;
        for (std::string_view n : names) {
            for (auto& p : persisted_) {
                if (equalsNoCase(p.name, n)) {
                    ordered.push_back(std::move(p));
                }
            }
        }
        if (ordered.size() != persisted_.size()) {
            throw std::logic_error("exchange order does not name every saved property");
        }
        persisted_ = std::move(ordered);
        return std::move(*this);
    }

    const ClassDecl& classDecl() const { return decl_; }

    ClassInfo classInfo() const {
        ClassInfo info;
        info.progId = decl_.progId;
        info.clsid = decl_.clsid;
        info.typeName = decl_.typeName;
        info.typeLibName = decl_.typeLibName;
        info.typeLibId = decl_.typeLibId;
        info.typeLibVersion = decl_.typeLibVersion;
        info.typeLibHelp = decl_.typeLibHelp;
        info.miscStatus = miscStatusOf(decl_.settings);
        info.insertable = decl_.insertable;
        info.isControl = true;
        info.create = [] { return std::make_shared<T>(); };
        return info;
    }

    // The property exchange.
    void initProperties(T& c) const {
        c.clearRefusedValues();
        for (const auto& p : persisted_) {
            p.saved.store(c, p.saved.defaultValue);
        }
    }
    void readProperties(T& c, const PropertyBag& bag) const {
        c.clearRefusedValues();
        for (const auto& p : persisted_) {
            std::optional<Variant> v = bag.find(p.name);
            if (!v) {
                p.saved.store(c, p.saved.defaultValue);
                continue;
            }
            try {
                const bool asIs = p.type == VarType::Variant || p.type == VarType::Object;
                p.saved.store(c, asIs ? *v : v->convertTo(p.type));
            } catch (const win::RuntimeError& e) {
                p.saved.store(c, p.saved.defaultValue);
                refuseSavedValue(c, p.name, *v, e);
            }
        }
    }
    void writeProperties(const T& c, PropertyBag& bag) const {
        if (!stampName_.empty()) {
            bag.write(stampName_, stampValue_);
        }
        for (const auto& p : persisted_) {
            if (const Variant* kept = c.refusedValue(p.name)) {
                bag.put(p.name, *kept);
            } else {
                bag.write(p.name, p.saved.value(c), p.saved.defaultValue);
            }
        }
    }

private:
    struct Persisted {
        std::string name;
        VarType type;
        Saved<T> saved;
    };

    static Decl decl(const Member& m) {
        return Decl{m.name, m.id, m.type, m.help, m.params, m.hidden};
    }

    template <class Get> static DispatchTableBase::Getter getter(const Member& m, Get get) {
        return [get = std::move(get), access = m.access](Dispatch& d, std::span<Variant>) {
            T& c = static_cast<T&>(d);
            checkRead(c, access);
            return detail::callGet(get, c);
        };
    }

    template <class Let>
    static DispatchTableBase::Setter setter(const Member& m, Let let, bool persisted) {
        return [let = std::move(let), access = m.access, announce = m.announce, name = m.name,
                persisted](Dispatch& d, std::span<Variant>, const Variant& v) {
            T& c = static_cast<T&>(d);
            checkWrite(c, access);
            if (!detail::callLet(let, c, v)) {
                return;
            }
            if (persisted) {
                c.forgetRefusedValue(name);
            }
            if (announce == Announce::OnWrite) {
                c.propertyChanged(name);
            }
        };
    }

    template <class Get, class Let>
    void add(Member m, Get get, Let let, Saved<T> saved, bool persisted) {
        if (persisted) {
            persisted_.push_back({m.name, m.type, std::move(saved)});
        }
        DispatchTableBase::Setter wrappedLet;
        if constexpr (!std::is_same_v<Let, std::nullptr_t>) {
            wrappedLet = setter(m, std::move(let), persisted);
        }
        Base::addProperty(decl(m), getter(m, std::move(get)), std::move(wrappedLet), {});
    }

    ClassDecl decl_;
    std::vector<Persisted> persisted_;
    std::string stampName_;
    Variant stampValue_;
};

// The base of a declared component: late binding, registration entry and property exchange all
// come from T::declaration(). Base is Control or a class built on it (a visible control base).
template <class T, class Base = Control> class Component : public DispatchObject<T, Base> {
public:
    static const DispatchTableBase& table() { return T::declaration(); }
    static ClassInfo classInfo() { return T::declaration().classInfo(); }

    void initProperties() override { T::declaration().initProperties(self()); }
    void readProperties(const PropertyBag& bag) override {
        T::declaration().readProperties(self(), bag);
    }
    void writeProperties(PropertyBag& bag) const override {
        T::declaration().writeProperties(static_cast<const T&>(*this), bag);
    }

    static const AboutBox& aboutBox() { return T::declaration().classDecl().about; }
    // Asks the container to show the About box; false when it has no way to.
    bool showAboutBox() {
        return this->site() != nullptr &&
               this->site()->showInformation(aboutBox().title, aboutBox().text);
    }

protected:
    // The control changes one of its own properties as a host would: the declared rules and the
    // announcement apply.
    void update(std::string_view name, Variant value) { this->let(name, std::move(value)); }

private:
    T& self() { return static_cast<T&>(*this); }
};

} // namespace container
