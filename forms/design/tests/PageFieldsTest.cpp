// The field names `designer --help` lists are the ones the property dialog answers to: every
// name listed is a field of that page in a real dialog of each class said to show it.

#include "forms/design/PageFields.h"

#include "container/ClassRegistry.h"
#include "forms/pages/PageDialog.h"
#include "forms/pages/StandardPages.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/kernel/Root.h"
#include "platform/user/User.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Makes an object to show pages for from a class name, trying the form first, then the built-in
// controls, and treating what is left as a component. A component needs a site, so it is placed on
// the given form, which must stay alive while the object is used.
container::ObjectRef objectOf(forms::Form& form, const std::string& owner) {
    if (owner == "Form") {
        return std::make_shared<forms::Form>("frmProbe", false);
    }
    if (auto c = forms::createIntrinsic(owner)) {
        return c;
    }
    // The number of components already on the form makes each name different: site0, then site1.
    forms::ComponentSite& site = form.addComponent(std::make_unique<forms::ComponentSite>(
        form, owner, "site" + std::to_string(form.components().size())));
    // The site has to create its control before object() can hand it out.
    site.create(nullptr);
    return site.object();
}

TEST(PageFieldsTest, EveryListedFieldIsOnItsPageForEveryOwner) {
    user::resetHeadlessSession({1024, 768});
    const fs::path root = fs::temp_directory_path() / ("pagefields-" + std::to_string(::getpid()));
    win::setSuiteRoot(root);
    const auto pages = forms::design::pageFieldsOfKnownClasses();
    auto host = std::make_shared<forms::Form>("frmHost", false);
    std::vector<std::string> captions;
    for (const auto& p : pages) {
        captions.push_back(p.caption);
        for (const std::string& owner : p.owners) {
            SCOPED_TRACE(owner + " / " + p.caption);
            container::ObjectRef object = objectOf(*host, owner);
            forms::pages::PageDialog dialog({object}, forms::pages::pagesFor(object));
            // Fields are looked up on the current page, so the test stops here if the page is
            // missing, before it can search another one.
            ASSERT_TRUE(dialog.selectPage(p.caption));
            // Fields to type in and fields to click are listed apart, but both must exist in the
            // dialog.
            for (const auto* names : {&p.typed, &p.clicked}) {
                for (const std::string& name : *names) {
                    EXPECT_NE(dialog.fieldControl(dialog.currentPage(), name), nullptr) << name;
                }
            }
            // A form made by objectOf stands alone and is unloaded here; components stay on the
            // host until it is unloaded at the end.
            if (auto form = std::dynamic_pointer_cast<forms::Form>(object)) {
                form->unload();
            }
        }
    }
    // The standard pages and the components' own pages are all there.
    for (const char* expected : {"Font", "Color", "Picture", "Custom", "General"}) {
        EXPECT_NE(std::find(captions.begin(), captions.end(), expected), captions.end())
            << expected;
    }
    const std::string text = forms::design::describePageFields(pages);
    EXPECT_NE(text.find("--tab \"General\" (TOKLA32.Tokla32Ctrl.1)"), std::string::npos) << text;
    EXPECT_NE(text.find("optLowerCase"), std::string::npos) << text;
    host->unload();
    // The process-wide root is emptied before its folder is removed, so nothing later is pointed
    // at a deleted path.
    win::setSuiteRoot({});
    fs::remove_all(root);
    user::resetHeadlessSession({1024, 768});
}

} // namespace
