// A form opened at design time: the objects and properties a browser lists, writes with the
// design-time rules, pages applied, and the saved form loading back.

#include "forms/design/DesignSession.h"

#include "archive/control/TresselPro.h"
#include "container/ClassRegistry.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/IntrinsicControl.h"
#include "parser/control/Tokla32Ctrl.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

using container::Variant;
namespace fs = std::filesystem;

const char* const kForm = R"(# Formwork form 1
form frmDesign {
    Caption = "Design"
    control KVPro.TresselPro Tressel1 {
        Left = 120&
        Top = 120&
    }
    control TOKLA32.Tokla32Ctrl.1 Tokla1 {
        Left = 1200&
        Top = 120&
    }
    control VB.TextBox txtName {
        Left = 120&
        Top = 1200&
        Text = "Ann"
    }
    control VB.Timer tmrTick {
        Interval = 100&
    }
}
)";

class DesignSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        user::resetHeadlessSession({1024, 768});
        container::registerStaticClass(archive::TresselPro::classInfo());
        container::registerStaticClass(parser::CTokla32Ctrl::classInfo());
        folder_ = fs::temp_directory_path() / ("formdesign-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = (folder_ / "design.form").string();
        std::ofstream(path_) << kForm;
    }
    void TearDown() override {
        fs::remove_all(folder_);
        user::resetHeadlessSession({1024, 768});
    }

    static std::string read(const std::string& path) {
        std::ostringstream s;
        s << std::ifstream(path).rdbuf();
        return s.str();
    }

    static const forms::design::PropertyRow*
    row(const std::vector<forms::design::PropertyRow>& rows, const std::string& name) {
        for (const auto& r : rows) {
            if (r.name == name) {
                return &r;
            }
        }
        return nullptr;
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(DesignSessionTest, ListsObjectsAndTheirPropertiesWithHelpTexts) {
    forms::design::DesignSession session(path_);
    EXPECT_FALSE(session.form().userMode());
    EXPECT_EQ(session.objectNames(),
              (std::vector<std::string>{"frmDesign", "Tressel1", "Tokla1", "txtName", "tmrTick"}));
    EXPECT_EQ(session.className("Tressel1"), "KVPro.TresselPro");
    EXPECT_EQ(session.className("txtName"), "VB.TextBox");
    EXPECT_EQ(session.className("frmDesign"), "Form");

    const auto archive = session.properties("Tressel1");
    ASSERT_NE(row(archive, "Level"), nullptr);
    EXPECT_FALSE(row(archive, "Level")->help.empty());
    ASSERT_NE(row(archive, "Left"), nullptr); // the site's own members come with the control's
    EXPECT_EQ(row(archive, "Left")->value, "120");

    const auto text = session.properties("txtName");
    ASSERT_NE(row(text, "Text"), nullptr);
    EXPECT_EQ(row(text, "Text")->value, "Ann");
    ASSERT_NE(row(text, "BackColor"), nullptr);
    EXPECT_EQ(row(text, "BackColor")->value, "&H80000005&");
    // What the browser shows, it takes back.
    session.setProperty("txtName", "ForeColor", "&H000000FF&");
    EXPECT_EQ(session.object("txtName")->get("ForeColor").toLong(), 255);
    EXPECT_EQ(row(text, "SelStart"), nullptr); // run-time state is not in the browser
    EXPECT_THROW(session.object("cmdMissing"), win::RuntimeError);
}

TEST_F(DesignSessionTest, WritesFollowTheDesignTimeRules) {
    forms::design::DesignSession session(path_);
    session.setProperty("Tressel1", "level", "1000");
    EXPECT_EQ(session.object("Tressel1")->get("Level").toInteger(), 1000);
    EXPECT_TRUE(session.dirty());

    const struct {
        const char* object;
        const char* property;
        const char* value;
        int32_t error;
    } refused[] = {
        {"Tressel1", "Level", "99", 7450},
        {"Tokla1", "NumFlds", "3", 383},
        {"Tressel1", "NoSuchMember", "1", 438},
        {"txtName", "MaxLength", "many", 13},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.object) + "." + r.property);
        try {
            session.setProperty(r.object, r.property, r.value);
            ADD_FAILURE() << "accepted";
        } catch (const win::RuntimeError& e) {
            EXPECT_EQ(e.number(), r.error);
        }
    }
    EXPECT_EQ(session.object("Tressel1")->get("Level").toInteger(), 1000);
}

TEST_F(DesignSessionTest, PagesAppliedAndSavedLoadBack) {
    const std::string saved = (folder_ / "saved.form").string();
    {
        forms::design::DesignSession session(path_);
        session.setProperty("Tressel1", "Level", "2048");
        session.setProperty("txtName", "Text", "Bo");
        auto dialog = session.openPages("Tokla1");
        dialog->show(false);
        ASSERT_EQ(dialog->page(0).caption(), "General");
        dialog->fieldControl(0, "optLowerCase")->let("Value", Variant(true));
        dialog->fieldControl(0, "txtDelim")->let("Text", Variant(std::string(";")));
        ASSERT_TRUE(dialog->apply());
        EXPECT_TRUE(session.dirty());
        session.save(saved);
        EXPECT_THROW(session.openPages("tmrTick"), win::RuntimeError); // nothing to show
    }
    const std::string text = read(saved);
    EXPECT_NE(text.find("Case = 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("Proc"), std::string::npos) << text; // defaults are not stored

    forms::design::DesignSession again(saved);
    EXPECT_EQ(again.object("Tokla1")->get("Case").toInteger(), 2);
    EXPECT_EQ(again.object("Tokla1")->get("Delim").toString(), ";");
    EXPECT_EQ(again.object("Tressel1")->get("Level").toInteger(), 2048);
    EXPECT_EQ(again.object("txtName")->get("Text").toString(), "Bo");
    EXPECT_FALSE(again.dirty());
}

} // namespace
