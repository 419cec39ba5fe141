// A saved value a component cannot take, for each component of the tree, loaded through a form
// file: the form loads, the property keeps its default, the loader hears a warning naming the
// control, property, saved text and error, and the saved text goes back into the file at save
// unless the property was set in between.

#include "container/ClassRegistry.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/tests/FormsTestSupport.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <filesystem>
#include <string>
#include <vector>

namespace formstest {
namespace {

using container::Variant;

// Loads the real component modules, registered under a temporary suite root that belongs to the
// running test alone.
class SavedValueTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The process id and the test name together keep runs that happen side by side out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("fw-saved-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(root_);
        // Set before the modules are registered, so that registration takes place under the
        // temporary root.
        win::setSuiteRoot(root_);
        for (const char* module : {"TresselProS", "TOKLA32", "CommonDialog"}) {
            const std::string path =
                std::string(FORMWORK_TEST_BINARY_DIR) + "/modules/" + module + ".ocx";
            // A fatal failure in set-up makes the test framework skip the test body, so a module
            // that cannot be registered is reported here and not as a confusing load error.
            ASSERT_EQ(container::registerModule(path), win::S_OK) << path;
        }
    }
    void TearDown() override {
        // The root is given up before its folder is deleted, and the base class cleans up last, in
        // the reverse order of set-up.
        win::setSuiteRoot({});
        std::filesystem::remove_all(root_);
        HeadlessTest::TearDown();
    }

    std::filesystem::path root_;
};

// One property of one component, with a saved value it must refuse. The new value differs from the
// default in each case, so reading it back cannot be mistaken for the default.
struct Case {
    const char* progId;
    const char* property;
    const char* savedLine; // as the form file holds it
    Variant saved;         // as it loads
    int32_t error;
    Variant defaultValue;
    Variant newValue; // set after the load: saved in place of the text
};

TEST_F(SavedValueTest, ABadSavedValueKeepsTheDefaultIsReportedAndIsNotDropped) {
    // Three kinds of refusal are covered: text that is no number or truth value (type mismatch),
    // 99999999999, which is beyond the 32-bit limit of 2147483647 (overflow), and a 0 of the right
    // type that the property itself rejects (invalid value).
    const Case cases[] = {
        {"KVPro.TresselPro", "Level", "\"loud\"", Variant("loud"), win::err::TypeMismatch,
         Variant(int16_t{512}), Variant(int16_t{300})},
        {"KVPro.TresselPro", "Compression", "\"maybe\"", Variant("maybe"), win::err::TypeMismatch,
         Variant(true), Variant(false)},
        {"TOKLA32.Tokla32Ctrl.1", "Case", "\"upper\"", Variant("upper"), win::err::TypeMismatch,
         Variant(int32_t{0}), Variant(int32_t{1})},
        {"TOKLA32.Tokla32Ctrl.1", "PairQuotes", "99999999999#", Variant(99999999999.0),
         win::err::Overflow, Variant(int32_t{1}), Variant(int32_t{0})},
        {"MSComDlg.CommonDialog", "MaxFileSize", "0%", Variant(int16_t{0}),
         win::err::InvalidPropertyValue, Variant(int16_t{260}), Variant(int16_t{100})},
        {"MSComDlg.CommonDialog", "FilterIndex", "\"first\"", Variant("first"),
         win::err::TypeMismatch, Variant(int16_t{0}), Variant(int16_t{2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.progId) + " " + c.property);
        // The valid Tag after the bad line shows that one refused value does not stop the rest of
        // the control from loading.
        const std::string text = std::string("# Formwork form 1\nform frmTest {\n") +
                                 "    control " + c.progId + " Comp1 {\n        " + c.property +
                                 " = " + c.savedLine + "\n        Tag = \"kept\"\n    }\n}\n";
        const forms::FormFile file = forms::parseFormFile(text);
        // Checks the parser first, so that a later failure can be put down to loading and not to
        // reading the text.
        ASSERT_EQ(file.form.children.at(0).properties.read(c.property), c.saved)
            << "the form file holds what the case says";

        std::vector<std::string> heard;
        forms::LoadOptions options;
        options.userMode = false;
        // Runs during loadForm, so the checks inside it are made while the form is still loading;
        // the count after the load shows that it was called at all.
        options.onWarning = [&](const forms::FormNode& node, const container::LoadWarning& w) {
            heard.push_back(forms::describeLoadWarning(node, w));
            EXPECT_EQ(node.name, "Comp1");
            EXPECT_EQ(w.property, c.property);
            EXPECT_EQ(w.savedText, c.saved.toString());
            EXPECT_EQ(w.number, c.error);
        };
        std::shared_ptr<forms::Form> form = forms::loadForm(file, options);
        // Exactly one warning: the good Tag must not cause another.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_NE(heard[0].find("Comp1." + std::string(c.property)), std::string::npos) << heard[0];
        forms::ComponentSite* site = form->component("Comp1");
        ASSERT_NE(site, nullptr);
        // The site keeps the warning too, so it can still be found after the load without a
        // callback.
        EXPECT_EQ(site->loadWarnings().size(), 1u);
        EXPECT_EQ(site->tag(), "kept");
        EXPECT_EQ(site->object()->get(c.property), c.defaultValue);

        // At this point the property holds its default, so getting the refused value back shows
        // that the save uses the kept original and not the property's current state.
        forms::FormFile again = forms::saveForm(*form);
        EXPECT_EQ(again.form.children.at(0).properties.read(c.property), c.saved)
            << "saved back unchanged";

        // A successful write makes the kept value obsolete; from here on the save has to follow
        // the property.
        site->object()->let(c.property, c.newValue);
        forms::FormFile changed = forms::saveForm(*form);
        EXPECT_EQ(changed.form.children.at(0).properties.read(c.property), c.newValue)
            << "a value set since replaces the saved text";
        form->unload();
    }
}

} // namespace
} // namespace formstest
