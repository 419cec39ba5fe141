/*
 * Drives a small declared component and checks what a container would see. A test hosts the
 * component on a recording site in design or run mode, writes and reads properties by name or
 * exchanges a property bag, then compares the fields, the error numbers and what the site
 * collected. The declaration decides access, defaults, checks and saving order; the component adds
 * little more than its fields and one setter with rules of its own.
 */
#include "container/ComponentClass.h"

#include "container/Errors.h"
#include "container/Site.h"
#include "kit/testkit/RecordingSite.h"
#include "platform/kernel/RuntimeError.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace container;

namespace {

// A small declared component with one property of each kind the declaration offers.
class Dial : public Component<Dial> {
public:
    static const ComponentClass<Dial>& declaration();

    int16_t level() const { return level_; }
    // The result says whether the value was taken: true leads to an announcement, false to silence
    // without an error. A negative value raises before the assignment, so a write of -1 after 9
    // leaves 9.
    bool setLevel(int16_t v) {
        if (v == 0) {
            return false; // ignored
        }
        if (v < 0) {
            raise({7001, "Level must not be negative"});
        }
        level_ = v;
        return true;
    }

    std::string caption_ = "Dial";
    int16_t level_ = 5;
    int32_t span_ = 10;
    bool secret_ = false;
    std::string tag_;
    std::string pinned_;
};

// The check for Span. It refuses 0 as well as negatives and also guards loading: a let of 0 raises
// 380, a saved -3 becomes a load warning with that number.
void positive(int32_t v) {
    if (v <= 0) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
}

const ComponentClass<Dial>& Dial::declaration() {
    // Built once, on first use, and shared by all instances. Level has two routes: let goes
    // through the setter, but saved() names the field itself, so loading bypasses the setter's
    // rules. Pinned has only a getter and no saved field, and is not in the exchange order.
    static const auto d =
        ComponentClass<Dial>({.progId = "Test.Dial",
                              .clsid = "{00000000-0000-0000-0000-0000000000D1}",
                              .className = "Dial",
                              .interfaceName = "_DDial",
                              .settings = {.invisibleAtRunTime = true, .alignable = true}})
            .field({"Caption", 1, VarType::String, "", kNoWriteAtRunTime}, &Dial::caption_, "Dial")
            .property({"Level", 2, VarType::Integer}, &Dial::level, &Dial::setLevel,
                      saved(&Dial::level_, 5))
            .field({"Span", 3, VarType::Long, "", kNoWriteAtDesignTime}, &Dial::span_, 10, positive)
            .field({"Secret", 4, VarType::Boolean, "", kNoReadAtRunTime | kWriteOnly},
                   &Dial::secret_, false)
            .field({"Tag", 5, VarType::String, "", {}, Announce::Never}, &Dial::tag_, "")
            .property({"Pinned", 6, VarType::String, "", kReadOnly},
                      [](Dial& c) { return c.pinned_; })
            .versionStamp("_Version", int32_t{0x10000})
            .exchangeOrder({"Span", "Caption", "Level", "Secret", "Tag"});
    return d;
}

using testkit::errorOf;
using testkit::RecordingSite;

// Site and dial both exist when the constructor body connects them. The dial is handed a plain
// pointer to the site, so the destructor disconnects it before either goes away.
struct Hosted {
    explicit Hosted(bool userMode) : site(userMode) { dial->setSite(&site); }
    ~Hosted() { dial->setSite(nullptr); }
    RecordingSite site;
    std::shared_ptr<Dial> dial = std::make_shared<Dial>();
};

TEST(ComponentClass, ClassEntryComesFromTheDeclaration) {
    ClassInfo info = Dial::classInfo();
    EXPECT_EQ(info.progId, "Test.Dial");
    EXPECT_NE(info.miscStatus & OLEMISC_INVISIBLEATRUNTIME, 0u);
    EXPECT_NE(info.miscStatus & OLEMISC_ALIGNABLE, 0u);
    EXPECT_EQ(info.miscStatus & OLEMISC_SIMPLEFRAME, 0u);
    EXPECT_NE(std::dynamic_pointer_cast<Dial>(info.create()), nullptr);
    const TypeInfo& type = Dial::table().typeInfo();
    EXPECT_EQ(type.interfaceName, "_DDial");
    ASSERT_NE(type.member("Pinned"), nullptr);
    EXPECT_FALSE(type.member("Pinned")->canLet);
}

TEST(ComponentClass, AccessRulesRaiseTheContainersErrors) {
    struct Case {
        const char* name;
        bool userMode;
        bool write;
        int32_t error;
    };
    // An expected error of 0 means success. Caption and Span mirror each other: a write to Caption
    // fails only at run time (382), one to Span only at design time (387). Reading Secret fails in
    // both modes, but with different numbers.
    const Case cases[] = {
        {"Caption", false, true, 0},  {"Caption", true, true, 382}, {"Caption", true, false, 0},
        {"Span", false, true, 387},   {"Span", true, true, 0},      {"Secret", false, false, 394},
        {"Secret", true, false, 393}, {"Secret", true, true, 0},    {"Pinned", false, true, 383},
        {"Pinned", true, false, 0},
    };
    for (const Case& c : cases) {
        Hosted h(c.userMode);
        const int32_t error =
            errorOf([&] {
                if (c.write) {
                    // The values pass conversion and Span's check, so an error can only come from
                    // the access rule. The std::string makes this a comparison of texts and not of
                    // addresses.
                    h.dial->let(c.name,
                                c.name == std::string("Secret") ? Variant(true) : Variant(7));
                } else {
                    h.dial->get(c.name);
                }
            }).number;
        EXPECT_EQ(error, c.error) << c.name << (c.userMode ? " at run time" : " at design time")
                                  << (c.write ? " write" : " read");
        if (error != 0) {
            EXPECT_TRUE(h.site.changes.empty()) << "a refused write is not announced";
        }
    }
    Hosted h(true);
    EXPECT_EQ(errorOf([&] { h.dial->let("Caption", "x"); }).text, win::standardErrorText(382))
        << "the container's own text";
}

TEST(ComponentClass, OnlyAcceptedWritesAreAnnounced) {
    Hosted h(true);
    h.dial->let("Level", int16_t{9});
    h.dial->let("Level", int16_t{0}); // the setter ignores it
    EXPECT_EQ(errorOf([&] { h.dial->let("Level", int16_t{-1}); }), 7001);
    h.dial->let("Tag", "quiet");
    h.dial->let("Span", int32_t{4});
    EXPECT_EQ(errorOf([&] { h.dial->let("Span", int32_t{0}); }), 380) << "the field's check";
    // Six writes leave two names: Tag is stored but declared with Announce::Never, and the ignored
    // 0 and the two errors add nothing.
    EXPECT_EQ(h.site.changes, (std::vector<std::string>{"Level", "Span"}));
    EXPECT_EQ(h.dial->level_, 9);
    EXPECT_EQ(h.dial->tag_, "quiet");
    EXPECT_EQ(h.dial->span_, 4);
}

TEST(ComponentClass, ExchangeStoresNonDefaultsInExchangeOrderAfterTheStamp) {
    Hosted h(false);
    h.dial->initProperties();
    PropertyBag fresh;
    h.dial->writeProperties(fresh);
    // The stamp is written even when all properties are at their defaults.
    ASSERT_EQ(fresh.entries().size(), 1u);
    EXPECT_EQ(fresh.entries()[0].first, "_Version");

    h.dial->let("Caption", "Big");
    h.dial->let("Level", int16_t{7});
    h.dial->span_ = 2; // a host may not set it at design time
    PropertyBag bag;
    h.dial->writeProperties(bag);
    std::vector<std::string> names;
    for (const auto& [name, value] : bag.entries()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"_Version", "Span", "Caption", "Level"}));

    Hosted loaded(false);
    loaded.dial->readProperties(bag);
    EXPECT_EQ(loaded.dial->caption_, "Big");
    EXPECT_EQ(loaded.dial->level_, 7);
    EXPECT_EQ(loaded.dial->span_, 2);
    EXPECT_TRUE(loaded.site.changes.empty()) << "loading announces nothing";
    EXPECT_TRUE(loaded.site.warnings.empty());

    // Loading takes values as they stand: the setter would ignore a Level of 0.
    PropertyBag zero;
    // The lower-case name shows that loading ignores case. The object still holds 7 and "Big" from
    // the first bag, so the 0 and the "Dial" below can only come from this second load.
    zero.put("level", int16_t{0});
    loaded.dial->readProperties(zero);
    EXPECT_EQ(loaded.dial->level_, 0);
    EXPECT_EQ(loaded.dial->caption_, "Dial") << "an absent name takes its default";
}

TEST(ComponentClass, ABadSavedValueKeepsTheDefaultIsReportedAndIsWrittenBack) {
    struct Case {
        const char* property;
        Variant saved;
        int32_t error;
    };
    // "loud" and "maybe" fail conversion (13), 70000 exceeds the 16-bit maximum of 32767 (6), and
    // -3 converts to a Long but is then refused by the field's check (380).
    const Case cases[] = {
        {"Level", Variant("loud"), win::err::TypeMismatch},
        {"Level", Variant(int32_t{70000}), win::err::Overflow},
        {"Span", Variant(int32_t{-3}), win::err::InvalidPropertyValue},
        {"Secret", Variant("maybe"), win::err::TypeMismatch},
    };
    for (const Case& c : cases) {
        Hosted h(false);
        PropertyBag bag;
        bag.put("Caption", "Kept");
        bag.put(c.property, c.saved);
        h.dial->readProperties(bag);
        EXPECT_EQ(h.dial->caption_, "Kept") << "the other properties still load";
        ASSERT_EQ(h.site.warnings.size(), 1u) << c.property;
        const LoadWarning& w = h.site.warnings[0];
        EXPECT_EQ(w.property, c.property);
        EXPECT_EQ(w.savedText, c.saved.toString());
        EXPECT_EQ(w.number, c.error) << c.property;
        EXPECT_FALSE(w.description.empty());

        PropertyBag again;
        h.dial->writeProperties(again);
        ASSERT_TRUE(again.contains(c.property)) << "the saved text is not dropped";
        // Variant equality includes the type, so 70000 must come back as a Long and not as text or
        // an Integer.
        EXPECT_EQ(*again.find(c.property), c.saved);
    }
    Hosted fallback(false);
    PropertyBag bag;
    bag.put("Level", "loud");
    fallback.dial->readProperties(bag);
    EXPECT_EQ(fallback.dial->level_, 5) << "the default stays";
}

TEST(ComponentClass, ARefusedValueSetSinceIsSavedAsSet) {
    Hosted h(false);
    PropertyBag bag;
    bag.put("Level", "loud");
    bag.put("Span", int32_t{-1});
    h.dial->readProperties(bag);
    // Only Level is set after the failed load, so its refused "loud" gives way to 6 while Span's
    // -1 is still kept for saving.
    h.dial->let("Level", int16_t{6});
    PropertyBag out;
    h.dial->writeProperties(out);
    EXPECT_EQ(out.read("Level"), Variant(int16_t{6}));
    EXPECT_EQ(out.read("Span"), Variant(int32_t{-1}));

    // Initializing also discards the kept -1; Span is then at its default of 10 and is not stored.
    h.dial->initProperties();
    PropertyBag reset;
    h.dial->writeProperties(reset);
    EXPECT_FALSE(reset.contains("Span")) << "a new instance keeps nothing of a load";
}

} // namespace
