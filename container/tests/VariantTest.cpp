/*
 * Pins down the conversion, text and comparison rules of Variant, mostly through tables of a value
 * and its expected outcome. Conversions are checked for both results and error numbers, and the
 * last test checks that replacing a held text works whatever was stored before.
 */
#include "container/Variant.h"

#include "kit/testkit/ErrorOf.h"
#include "platform/kernel/RuntimeError.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using container::Variant;
using container::VarType;

namespace {

using testkit::errorOf;

// Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and the text "1.5" gives 2 by the
// same rule. True counts as -1, an empty Variant as 0, and "&HFFFF" is read as a 16-bit pattern,
// hence -1.
TEST(Variant, ConvertsToIntegersWithHalfToEvenRounding) {
    struct Case {
        Variant in;
        int16_t expected;
    };
    const Case cases[] = {
        {Variant(2.5), 2},       {Variant(3.5), 4},
        {Variant(-2.5), -2},     {Variant("  17 "), 17},
        {Variant("1.5"), 2},     {Variant(true), -1},
        {Variant(false), 0},     {Variant(), 0},
        {Variant("&HFFFF"), -1}, {Variant(int32_t{-32768}), -32768},
        {Variant("True"), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.in.toInteger(), c.expected) << c.in.toString();
    }
}

// An empty text is a type mismatch although an empty Variant converts to 0. Overflow is kept apart
// from mismatch: 32768 is one above the largest 16-bit value, and 3e10 lies beyond the 32-bit
// limit of 2147483647.
TEST(Variant, RefusesWhatDoesNotConvert) {
    struct Case {
        Variant in;
        VarType to;
        int32_t error;
    };
    const Case cases[] = {
        {Variant("abc"), VarType::Integer, win::err::TypeMismatch},
        {Variant(""), VarType::Long, win::err::TypeMismatch},
        {Variant("12abc"), VarType::Double, win::err::TypeMismatch},
        {Variant(int32_t{32768}), VarType::Integer, win::err::Overflow},
        {Variant(3e10), VarType::Long, win::err::Overflow},
        {Variant("x"), VarType::Boolean, win::err::TypeMismatch},
        {Variant(int32_t{1}), VarType::Object, win::err::ObjectRequired},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { (void)c.in.convertTo(c.to); }), c.error) << c.in.toString();
    }
}

TEST(Variant, TextOfValues) {
    EXPECT_EQ(Variant(true).toString(), "True");
    EXPECT_EQ(Variant(false).toString(), "False");
    EXPECT_EQ(Variant(0.1).toString(), "0.1");
    EXPECT_EQ(Variant(100.0).toString(), "100");
    EXPECT_EQ(Variant(1e20).toString(), "1E+20");
    EXPECT_EQ(Variant(int16_t{-7}).toString(), "-7");
    EXPECT_EQ(Variant().toString(), "");
}

// A Boolean built from 5 keeps the 5 and still tests as true, whereas converting the number 3 to
// Boolean yields the standard -1.
TEST(Variant, BooleanKeepsOtherIntegersAsTheyAre) {
    Variant odd(container::Boolean{5});
    EXPECT_EQ(odd.toBooleanValue(), 5);
    EXPECT_TRUE(odd.toBool());
    EXPECT_EQ(Variant(int32_t{3}).convertTo(VarType::Boolean).toBooleanValue(), -1);
}

// Numbers of different widths compare by value, but a number does not equal its text. equalsText
// is just as strict: Empty matches "", yet a numeric 0 matches neither "" nor "0".
TEST(Variant, EqualityAndTextComparison) {
    EXPECT_EQ(Variant(int16_t{512}), Variant(int32_t{512}));
    EXPECT_FALSE(Variant("512") == Variant(int16_t{512}));
    EXPECT_TRUE(container::equalsText(Variant(), ""));
    EXPECT_FALSE(container::equalsText(Variant(0.0), ""));
    EXPECT_FALSE(container::equalsText(Variant(int16_t{0}), "0"));
    EXPECT_TRUE(container::equalsText(Variant("a"), "a"));
}

} // namespace

namespace container {
namespace {

// One value receives text after text, as a host reading field after field does: every length
// up to 62, shorter and longer than the text held before, and a text taken
// from the value's own storage.
TEST(Variant, AssignTextReplacesWhateverWasHeld) {
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Variant v(int32_t{7});
    // These lengths make the text held before both shorter and longer than the next one.
    for (size_t previous : {0u, 3u, 8u, 40u}) {
        for (size_t n = 0; n <= source.size(); ++n) {
            v.assignText(std::string_view(source).substr(1, previous));
            // The offset is the remainder of n by 5 and the length is the rest: n = 12 takes 10
            // characters from offset 2, "23456789ab".
            v.assignText(std::string_view(source).substr(n % 5, n - n % 5));
            // Must hold for a length of 0 too: an empty text is still a string, not an empty
            // Variant.
            ASSERT_NE(v.get<std::string>(), nullptr);
            EXPECT_EQ(*v.get<std::string>(), source.substr(n % 5, n - n % 5))
                << "after " << previous << " bytes";
        }
    }
    v.assignText("hello world");
    // This reference is used again after the next assignment, so assignText has to keep the same
    // string object and change its contents.
    const std::string& held = *v.get<std::string>();
    // Source and destination overlap here: the view points into the characters being replaced, so
    // they must not be lost before they are copied.
    v.assignText(std::string_view(held).substr(6));
    EXPECT_EQ(v.toString(), "world");
    v.assignText(std::string_view(held).substr(0, 3));
    EXPECT_EQ(v.toString(), "wor");
}

} // namespace
} // namespace container
