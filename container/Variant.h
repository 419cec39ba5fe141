#pragma once
// The value that crosses every component boundary: property values, method arguments and
// results, event arguments and saved properties. Conversions follow the host's late binding:
// numbers round to the nearest integer with halves to even, a value that does not fit raises
// Overflow (6), text that is not a number raises Type mismatch (13).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace container {

class Dispatch;
using ObjectRef = std::shared_ptr<Dispatch>;

enum class VarType : uint8_t {
    Empty,
    Integer, // 16-bit
    Long,    // 32-bit
    Single,
    Double,
    Boolean, // 16-bit: True is -1, False 0; other integers are kept as they are
    String,
    Date, // days since 30 December 1899, time as the fraction
    Object,
    Missing, // an optional argument the caller left out
    Variant, // in member declarations: any type, no conversion
};

std::string_view varTypeName(VarType type);

struct Boolean {
    int16_t value = 0;
    auto operator<=>(const Boolean&) const = default;
};
struct DateValue {
    double value = 0;
    auto operator<=>(const DateValue&) const = default;
};
struct MissingArg {
    auto operator<=>(const MissingArg&) const = default;
};

inline constexpr int16_t VARIANT_TRUE = -1;
inline constexpr int16_t VARIANT_FALSE = 0;

class Variant {
public:
    Variant() = default;
    Variant(int16_t v) : v_(v) {}
    Variant(int32_t v) : v_(v) {}
    Variant(float v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(bool v) : v_(Boolean{v ? VARIANT_TRUE : VARIANT_FALSE}) {}
    Variant(Boolean v) : v_(v) {}
    Variant(DateValue v) : v_(v) {}
    Variant(std::string v) : v_(std::move(v)) {}
    // Texts are built inside the value itself: a field read per cell costs one copy of its bytes.
    Variant(std::string_view v) : v_(std::in_place_type<std::string>, v) {}
    Variant(const char* v) : v_(std::in_place_type<std::string>, v) {}
    Variant(ObjectRef v) : v_(std::move(v)) {}
    Variant(MissingArg v) : v_(v) {}

    static Variant missing() { return Variant(MissingArg{}); }

    // Makes the value the given text. A value that already holds a text keeps its storage, so a
    // result reused call after call stops allocating once it has held the longest text.
    void assignText(std::string_view text) {
        auto* s = std::get_if<std::string>(&v_);
        if (s == nullptr) {
            v_.emplace<std::string>(text);
        } else if (overlaps(*s, text)) {
            s->assign(text);
        } else {
            // Cheaper than assign, which allows for the text lying inside the string.
            s->clear();
            s->append(text.data(), text.size());
        }
    }

    VarType type() const;
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isMissing() const { return type() == VarType::Missing; }
    bool isObject() const { return type() == VarType::Object; }
    bool isNumeric() const;

    // Conversions; each raises win::RuntimeError (13 or 6) when the value does not convert.
    int16_t toInteger() const;
    int32_t toLong() const;
    float toSingle() const;
    double toDouble() const;
    bool toBool() const;            // any nonzero number is True
    int16_t toBooleanValue() const; // -1 / 0, other integers of a Boolean kept
    std::string toString() const;   // Booleans as "True" / "False"
    DateValue toDate() const;
    ObjectRef toObject() const; // Empty and Nothing give nullptr; other types raise 13

    // The value converted to a declared type (VarType::Variant keeps it as it is).
    Variant convertTo(VarType type) const;

    // Same type and same value (objects by identity). Used for "equal to its default".
    bool operator==(const Variant& other) const;

    template <class T> const T* get() const { return std::get_if<T>(&v_); }
    // Changes a held value in place, without a change of type.
    template <class T> T* get() { return std::get_if<T>(&v_); }

private:
    static bool overlaps(const std::string& s, std::string_view text) {
        const auto begin = reinterpret_cast<uintptr_t>(s.data());
        const auto at = reinterpret_cast<uintptr_t>(text.data());
        return at >= begin && at <= begin + s.capacity();
    }

    std::variant<std::monostate, int16_t, int32_t, float, double, Boolean, std::string, DateValue,
                 ObjectRef, MissingArg>
        v_;
};

// The host's "=" between a value and a text: a number or Boolean never equals a text; Empty
// equals the empty text; an object is compared through its default member.
bool equalsText(const Variant& value, std::string_view text);

// Rounds like the host: to the nearest integer, halves to the even neighbour.
double roundHalfEven(double value);

// Formats a double the way the host prints numbers (up to 15 significant digits, no trailing
// zeros, "E+" notation for very large or small values).
std::string formatNumber(double value);

} // namespace container
