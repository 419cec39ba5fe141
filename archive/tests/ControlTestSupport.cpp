/*
 * Sets up and tears down a control for one test, and supplies stand-alone objects to which
 * progress can be assigned. HostedArchive attaches the site, initializes the control, loads or
 * defaults its properties, resizes it and then starts counting its Completed events. The site's
 * change list is emptied last, so a test sees the announcements it caused itself. The three
 * progress objects differ in which member is the default and whether "Value" exists, and those
 * with a "Value" keep each number assigned to it. The two file helpers translate platform paths to
 * host paths before reading.
 */
#include "archive/tests/ControlTestSupport.h"

#include "platform/kernel/Root.h"

namespace archive::test {

namespace fs = std::filesystem;
using container::Variant;
using container::VarType;

std::string SuiteRootTest::readFile(const std::string& path) {
    return testkit::readHostFile(win::hostPath(path));
}

std::vector<std::string> SuiteRootTest::windowsDirectoryFiles() {
    std::vector<std::string> names;
    // Subfolders are skipped, and the iterator promises no particular order, so a caller comparing
    // lists must sort them.
    for (const auto& entry : fs::directory_iterator(win::hostPath(win::windowsDirectory()))) {
        if (entry.is_regular_file()) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

HostedArchive::HostedArchive(bool userMode, const container::PropertyBag* saved)
    : site(userMode), control(std::make_shared<TresselPro>()) {
    control->setSite(&site);
    control->initialize();
    // Exactly one of the two runs: saved properties are read in place of the defaults, not on top
    // of them.
    if (saved != nullptr) {
        control->readProperties(*saved);
    } else {
        control->initProperties();
    }
    control->resize();
    // The handler holds its own share of the counter, so it stays valid even if the control
    // outlives this object.
    control->connect([counter = completed](const container::EventInfo& e, std::span<Variant>) {
        if (e.name == "Completed") {
            ++*counter;
        }
    });
    site.changes.clear();
}

// A page or test may still share the control after this, but the site is destroyed with the
// struct, so the control must let go of it.
HostedArchive::~HostedArchive() {
    control->terminate();
    control->setSite(nullptr);
}

const container::DispatchTableBase& ProgressRecorder::table() {
    static const auto t =
        container::DispatchTable<ProgressRecorder>("ProgressRecorder", "_ProgressRecorder")
            .property(
                {"Value", container::DISPID_VALUE, VarType::Variant, ""},
                [](ProgressRecorder& p) { return p.current; },
                [](ProgressRecorder& p, const Variant& v) {
                    p.values.push_back(v.toDouble());
                    p.current = v;
                });
    return t;
}

const container::DispatchTableBase& CaptionOnly::table() {
    static const auto t =
        container::DispatchTable<CaptionOnly>("CaptionOnly", "_CaptionOnly")
            .property(
                {"Caption", 1, VarType::String, ""},
                [](CaptionOnly& c) { return Variant(c.caption); },
                [](CaptionOnly& c, const Variant& v) { c.caption = v.toString(); });
    return t;
}

// Assignments through the default member land in caption and those to "Value" in values, so a test
// can tell which was used. Reading "Value" gives 0.0 whatever was assigned.
const container::DispatchTableBase& CaptionAndValue::table() {
    static const auto t =
        container::DispatchTable<CaptionAndValue>("CaptionAndValue", "_CaptionAndValue")
            .property(
                {"Caption", container::DISPID_VALUE, VarType::String, ""},
                [](CaptionAndValue& c) { return Variant(c.caption); },
                [](CaptionAndValue& c, const Variant& v) { c.caption = v.toString(); })
            .property(
                {"Value", 7, VarType::Double, ""}, [](CaptionAndValue&) { return Variant(0.0); },
                [](CaptionAndValue& c, const Variant& v) { c.values.push_back(v.toDouble()); });
    return t;
}

} // namespace archive::test
