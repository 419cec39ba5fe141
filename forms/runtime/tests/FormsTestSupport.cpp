/*
 * Gives the form host tests a known starting point and the classes their form files name. Set-up
 * resets the headless session, registers the classes and empties the recorder's log, in that
 * order; forms can be loaded once that is done. The button and the panel expose their state
 * through dispatch tables built on the shared control members. The recorder adds a word to one log
 * shared by its instances at each lifecycle call, and its property table raises errors according
 * to the mode.
 */
#include "forms/runtime/tests/FormsTestSupport.h"

#include "container/ClassRegistry.h"
#include "forms/runtime/FormLoader.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

namespace formstest {

using container::Variant;
using container::VarType;

void HeadlessTest::SetUp() {
    // Tests compute with this size, for example a screen width of 1024 * 15 twips, so a change
    // here has to be followed there.
    user::resetHeadlessSession({1024, 768});
    registerTestClasses();
    // The log is static and survives from test to test, so it has to be emptied here.
    Recorder::log().clear();
}

void HeadlessTest::TearDown() {
    user::resetHeadlessSession({1024, 768});
}

// Posted messages, such as a close request or a pending paint, take effect only when the queue is
// run, so tests call this before checking their results.
void HeadlessTest::pump() {
    user::pumpPendingMessages();
}

TestButton::TestButton() {
    // Has to match the name passed to registerIntrinsic below, which is also the name used in form
    // files.
    setClassName("Test.Button");
}

const container::DispatchTableBase& TestButton::table() {
    // Built on the first call and then shared by all buttons. The button's own members are
    // numbered from kFirstOwnMemberId so that their ids stay clear of those added by
    // addControlMembers.
    static const auto t =
        forms::addControlMembers(container::DispatchTable<TestButton>("TestButton", "_TestButton"))
            .property(
                {"Caption", forms::kFirstOwnMemberId, VarType::String},
                [](TestButton& b) { return Variant(b.caption); },
                [](TestButton& b, const Variant& v) { b.caption = v.toString(); })
            .property(
                {"Default", forms::kFirstOwnMemberId + 1, VarType::Boolean},
                [](TestButton& b) { return Variant(b.isDefault); },
                [](TestButton& b, const Variant& v) { b.isDefault = v.toBool(); })
            .property(
                {"Cancel", forms::kFirstOwnMemberId + 2, VarType::Boolean},
                [](TestButton& b) { return Variant(b.isCancel); },
                [](TestButton& b, const Variant& v) { b.isCancel = v.toBool(); });
    return t;
}

TestPanel::TestPanel() {
    setClassName("Test.Panel");
}

const container::DispatchTableBase& TestPanel::table() {
    // Wraps the table twice: the inner call adds the members common to controls, the outer one
    // those for drawing.
    static const auto t = forms::addCanvasMembers(
        forms::addControlMembers(container::DispatchTable<TestPanel>("TestPanel", "_TestPanel")));
    return t;
}

// Returns a reference to a single static list, so tests can clear it as well as read it, and
// entries remain after the recorder that wrote them is gone.
std::vector<std::string>& Recorder::log() {
    static std::vector<std::string> entries;
    return entries;
}

void Recorder::readProperties(const container::PropertyBag& bag) {
    log().push_back("readProperties");
    // A bag without Level yields 1. This default has to stay equal to the one in writeProperties,
    // or a level omitted at save would come back as a different value.
    level = bag.read("Level", int32_t(1)).toLong();
}

void Recorder::writeProperties(container::PropertyBag& bag) const {
    log().push_back("writeProperties");
    bag.write("Level", Variant(level), Variant(int32_t(1)));
}

void Recorder::paint(win::HDC dc, const win::RECT& bounds) {
    (void)dc;
    (void)bounds;
    // Consecutive paints are recorded once, because their number depends on how the window is
    // invalidated and would make log comparisons unstable. A paint that follows some other entry
    // is recorded again.
    if (log().empty() || log().back() != "paint") {
        log().push_back("paint");
    }
}

const container::DispatchTableBase& Recorder::table() {
    // The handlers below capture this by copy, since the static table goes on living after this
    // local variable is gone.
    auto fail = [](int32_t number) { throw win::RuntimeError(number); };
    static const auto t =
        container::DispatchTable<Recorder>("Recorder", "_Recorder")
            .property(
                {"Level", 1, VarType::Long}, [](Recorder& r) { return Variant(r.level); },
                [](Recorder& r, const Variant& v) {
                    r.level = v.toLong();
                    // Announced after the new value is stored, so anyone who reads Level in
                    // response gets the new one.
                    r.propertyChanged("Level");
                })
            .property(
                {"RunOnly", 2, VarType::String}, [](Recorder& r) { return Variant(r.runOnly); },
                [fail](Recorder& r, const Variant& v) {
                    // Checked before the assignment, so a refused write leaves the old text in
                    // place.
                    if (r.userMode()) {
                        fail(win::err::SetNotSupportedAtRuntime);
                    }
                    r.runOnly = v.toString();
                })
            .property(
                {"Fixed", 3, VarType::Long}, [](Recorder&) { return Variant(int32_t(7)); },
                [fail](Recorder&, const Variant&) { fail(win::err::SetNotSupportedReadOnly); })
            .property(
                {"Locked", 4, VarType::Long}, [](Recorder&) { return Variant(int32_t(0)); },
                [fail](Recorder&, const Variant&) { fail(win::err::SetNotPermitted); })
            .property({"DesignRead", 5, VarType::Long},
                      [fail](Recorder& r) {
                          if (r.userMode()) {
                              fail(win::err::GetNotSupportedAtRuntime);
                          }
                          return Variant(int32_t(5));
                      })
            .property(
                {"Secret", 6, VarType::String},
                [fail](Recorder&) -> Variant {
                    fail(win::err::GetNotSupportedWriteOnly);
                    // Not reached, because fail throws; the lambda still needs a return value to
                    // satisfy its declared type.
                    return {};
                },
                [](Recorder&, const Variant&) {})
            .method({"Ping", 7, VarType::Empty},
                    [](Recorder& r, std::span<Variant>) {
                        // The method does nothing but raise the event of the same name, which lets
                        // a test trigger a component event on demand.
                        r.ping();
                        return Variant();
                    })
            .event({"Ping", 1});
    return t;
}

void registerTestClasses() {
    forms::registerIntrinsic("Test.Button", [] { return std::make_shared<TestButton>(); });
    forms::registerIntrinsic("Test.Panel", [] { return std::make_shared<TestPanel>(); });
    container::ClassInfo info;
    info.progId = "Test.Recorder";
    info.clsid = "{5e1f0c2a-0000-4000-8000-00000000f001}";
    info.create = [] { return std::make_shared<Recorder>(); };
    // This function runs in the set-up of each test, so the registration left by the previous one
    // is removed before the class is registered again.
    container::unregisterStaticClass(info.progId);
    container::registerStaticClass(info);
}

} // namespace formstest
