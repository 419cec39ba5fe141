/*
 * Exercises late-bound access to objects: a name is resolved to an identifier, arguments are
 * converted to their declared types, the member runs, and results or by-reference changes come
 * back to the caller. A gauge covers ordinary properties, methods, errors and events; a second
 * class covers unusual identifiers and a long argument list. The event tests rely on the gauge
 * raising its event before it stores a new level, which lets handlers alter or cancel the write.
 */
#include "container/DispatchTable.h"
#include "container/tests/TestObjects.h"
#include "kit/testkit/ErrorOf.h"
#include "platform/kernel/RuntimeError.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace container;
using container::testing::Gauge;

namespace {

using testkit::errorOf;

TEST(Dispatch, MembersByNameWithoutRegardToCase) {
    auto g = std::make_shared<Gauge>();
    g->let("CAPTION", "Hello");
    EXPECT_EQ(g->get("caption").toString(), "Hello");
    EXPECT_EQ(g->idOfName("cApTiOn"), 1);
    EXPECT_EQ(g->get("Item", {Variant(int32_t{3})}).toString(), "item3");
}

TEST(Dispatch, ConvertsAssignedValuesToTheDeclaredType) {
    auto g = std::make_shared<Gauge>();
    g->let("Level", "12");
    EXPECT_EQ(g->get("Level").type(), VarType::Integer);
    EXPECT_EQ(g->level, 12);
    EXPECT_EQ(errorOf([&] { g->let("Level", "twelve"); }), win::err::TypeMismatch);
    // 40000 exceeds the 16-bit maximum of 32767. Both bad values fail in conversion, before
    // anything is stored, so the earlier 12 stays.
    EXPECT_EQ(errorOf([&] { g->let("Level", int32_t{40000}); }), win::err::Overflow);
    EXPECT_EQ(g->level, 12);
}

TEST(Dispatch, DefaultMemberIsReachedThroughTheValueIdentifier) {
    auto g = std::make_shared<Gauge>();
    // 9.0 goes through the same conversion as a named write and arrives as the Integer 9.
    letDefault(g, 9.0);
    EXPECT_EQ(g->level, 9);
    EXPECT_EQ(getDefault(g).toInteger(), 9);
    EXPECT_EQ(errorOf([] { letDefault(nullptr, 1); }), win::err::ObjectNotSet);
}

TEST(Dispatch, OptionalAndByReferenceArguments) {
    auto g = std::make_shared<Gauge>();
    std::vector<Variant> both{int32_t{1}, int32_t{2}};
    EXPECT_EQ(g->call("Add", both).toLong(), 3);
    // A shorter list and an explicit Missing value are equivalent: the second argument becomes its
    // default of 10, and 1 + 10 gives 11.
    std::vector<Variant> one{int32_t{1}};
    EXPECT_EQ(g->call("Add", one).toLong(), 11);
    std::vector<Variant> leftOut{int32_t{1}, Variant::missing()};
    EXPECT_EQ(g->call("Add", leftOut).toLong(), 11);

    std::vector<Variant> byRef{int32_t{21}};
    g->call("Twice", byRef);
    EXPECT_EQ(byRef[0].toLong(), 42);
}

TEST(Dispatch, MisuseGivesTheStandardErrors) {
    auto g = std::make_shared<Gauge>();
    std::vector<Variant> none;
    std::vector<Variant> three{int32_t{1}, int32_t{2}, int32_t{3}};
    struct Case {
        const char* what;
        std::function<void()> f;
        int32_t error;
    };
    const Case cases[] = {
        {"unknown member", [&] { g->get("Nope"); }, win::err::MemberNotSupported},
        {"read-only", [&] { g->let("ReadOnly", 1); }, win::err::SetNotSupportedReadOnly},
        {"required argument", [&] { g->call("Add", none); }, win::err::ArgumentNotOptional},
        {"too many arguments", [&] { g->call("Add", three); }, win::err::WrongArgumentCount},
        {"Set with a number",
         [&] {
             // PropertySet accepts objects and not plain values; the local variable gives the span
             // an element to refer to.
             Variant v(int32_t{1});
             g->invoke(3, InvokeKind::PropertySet, std::span<Variant>(&v, 1));
         },
         win::err::ObjectRequired},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf(c.f), c.error) << c.what;
    }
    try {
        g->call("Fail");
        FAIL() << "no error";
    } catch (const win::RuntimeError& e) {
        EXPECT_EQ(e.number(), 7100);
        EXPECT_EQ(e.description(), "It failed");
    }
}

TEST(Dispatch, ObjectPropertiesAreSetByReference) {
    auto g = std::make_shared<Gauge>();
    auto other = std::make_shared<Gauge>();
    g->set("Monitor", other);
    EXPECT_EQ(g->monitor, other);
    EXPECT_EQ(g->get("Monitor").toObject(), other);
}

TEST(Events, HandlersSeeAndChangeByReferenceArguments) {
    auto g = std::make_shared<Gauge>();
    std::vector<std::string> seen;
    // The values left in the arguments decide the outcome: 3 is replaced by 7 here, and the gauge
    // stores 7. The returned identifier is what disconnect needs later.
    int first = g->connect([&](const EventInfo& e, std::span<Variant> args) {
        seen.push_back(e.name + ":" + args[0].toString());
        args[0] = Variant(int16_t{7}); // the handler moves the level
    });
    g->let("Level", 3);
    EXPECT_EQ(g->level, 7);
    g->connect([&](const EventInfo&, std::span<Variant> args) { args[1] = Variant(true); });
    g->let("Level", 4);
    EXPECT_EQ(g->level, 7) << "the second handler cancelled";
    g->disconnect(first);
    // The second handler is still connected and cancels this write too; the first is gone, so
    // nothing is added to seen.
    g->let("Level", 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Changing:3", "Changing:4"}));
}

// Members outside the identifiers a table maps directly, and a method with more arguments than
// a call keeps in place.
class Wide : public DispatchObject<Wide> {
public:
    static const DispatchTableBase& table() {
        static const auto t =
            DispatchTable<Wide>("Wide", "_DWide")
                .method({"About", DISPID_ABOUTBOX, VarType::Long, "Negative identifier"},
                        [](Wide&, std::span<Variant>) { return Variant(int32_t{552}); })
                .property({"Far", 1000, VarType::String, "Large identifier"},
                          [](Wide&) { return Variant("far"); })
                .method({"Sum6",
                         2,
                         VarType::Long,
                         "Adds six numbers and stores the sum in the sixth",
                         {{"a", VarType::Long},
                          {"b", VarType::Long},
                          {"c", VarType::Long},
                          {"d", VarType::Long},
                          {"e", VarType::Long, true, false, Variant(int32_t{100})},
                          {"sum", VarType::Long, false, true}}},
                        [](Wide&, std::span<Variant> a) {
                            // Arguments arrive converted and with defaults filled in, so the call
                            // below adds 1 + 2 + 3 + 4 + 100 + 5 = 115. The loop includes the
                            // sixth argument's incoming 5 and must finish before the sum
                            // overwrites that slot.
                            int32_t sum = 0;
                            for (const Variant& v : a) {
                                sum += v.toLong();
                            }
                            a[5] = Variant(sum);
                            return Variant(sum);
                        });
        return t;
    }
};

TEST(Dispatch, EveryIdentifierAndArgumentCountIsReached) {
    auto w = std::make_shared<Wide>();
    EXPECT_EQ(w->call("About").toLong(), 552);
    EXPECT_EQ(w->get("Far").toString(), "far");
    // The text, the Integer and the Double are converted for the call, and the missing fifth
    // becomes 100. Only the last argument is by reference; conversion of the others must not show
    // in this list.
    std::vector<Variant> six{int32_t{1}, "2", int16_t{3}, 4.0, Variant::missing(), int32_t{5}};
    EXPECT_EQ(w->call("Sum6", six).toLong(), 115);
    EXPECT_EQ(six[5].toLong(), 115) << "written back through the by-reference argument";
    EXPECT_EQ(six[1].type(), VarType::String) << "a by-value argument is left as it was";
    // None of these is declared. 999 lies just below a real identifier and -1 is negative like
    // that of About, so a lookup that settled for a near match would fail here.
    for (DispId unknown : {DispId{255}, DispId{256}, DispId{-1}, DispId{999}}) {
        EXPECT_EQ(errorOf([&] { w->invoke(unknown, InvokeKind::PropertyGet, {}); }),
                  win::err::MemberNotSupported)
            << unknown;
    }
}

TEST(Dispatch, InvokeIntoReplacesTheCallersValue) {
    auto g = std::make_shared<Gauge>();
    // The result holds a reference to the gauge itself, then a text, then a Long, so a call must
    // replace the type as well as the value.
    Variant result{ObjectRef(g)};
    Variant index(int32_t{3});
    g->invokeInto(result, 4, InvokeKind::PropertyGet, {&index, 1});
    EXPECT_EQ(result, Variant("item3"));
    g->invokeInto(result, 2, InvokeKind::PropertyGet, {});
    EXPECT_EQ(result, Variant(int32_t{42}));
}

TEST(Events, ConnectingOrDisconnectingDuringAnEventCountsFromTheNextOne) {
    auto g = std::make_shared<Gauge>();
    std::vector<std::string> calls;
    // Declared before the handler, which captures it by reference; connect has filled it in by the
    // time the first event runs.
    int self = 0;
    self = g->connect([&](const EventInfo&, std::span<Variant>) {
        calls.push_back("first");
        g->disconnect(self); // the running handler goes away while it runs
        g->connect([&](const EventInfo&, std::span<Variant>) { calls.push_back("late"); });
        calls.push_back("first still running");
    });
    const int second =
        g->connect([&](const EventInfo&, std::span<Variant>) { calls.push_back("second"); });
    g->let("Level", 1);
    // The running event keeps to the handlers connected when it began: removing the first neither
    // cuts it short nor skips the second, and "late" has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first still running", "second"}));
    calls.clear();
    g->disconnect(second);
    g->let("Level", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(TypeInfo, DescribesMembersWithHelpTexts) {
    const TypeInfo& info = Gauge::table().typeInfo();
    const MemberInfo* caption = info.member("caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->help, "The caption");
    EXPECT_TRUE(caption->canLet);
    EXPECT_FALSE(info.member("ReadOnly")->canLet);
    EXPECT_EQ(info.member("Add")->kind, MemberKind::Method);
    ASSERT_NE(info.event("changing"), nullptr);
    // The second parameter is the one a handler sets to True to cancel, which works only if it is
    // passed by reference.
    EXPECT_TRUE(info.event("Changing")->params[1].byRef);
}

} // namespace
