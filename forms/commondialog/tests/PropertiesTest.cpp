// The control's surface: saved properties, refused values, and the control as a program meets
// it, created by its programmatic identifier from a form file through the built module.

#include "container/ClassRegistry.h"
#include "forms/commondialog/tests/DialogDriver.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/FormLoader.h"
#include "platform/display/KeyCodes.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

namespace commondialogtest {
namespace {

using container::PropertyBag;
using container::Variant;
using forms::commondialog::CommonDialog;

using CommonDialogTest = DialogTest;

// Properties at their default are left out of the bag, so a new control writes nothing. The second
// half sends nine changed values through a bag into another control.
TEST_F(CommonDialogTest, SettingsRoundTripThroughAPropertyBagWithoutDefaults) {
    auto fresh = std::make_shared<CommonDialog>();
    fresh->initProperties();
    PropertyBag empty;
    fresh->writeProperties(empty);
    EXPECT_TRUE(empty.entries().empty());

    // Each value here must differ from its default, or it would not be written and the count of
    // entries below would fall short. MaxFileSize, for one, is 1024 against a default of 260.
    const std::pair<const char*, Variant> settings[] = {
        {"DialogTitle", Variant("Select A Wave File")},
        {"Filter", Variant("Wave Audio (*.wav)|*.wav")},
        {"FilterIndex", Variant(int16_t(2))},
        {"DefaultExt", Variant("*.Wav")},
        {"InitDir", Variant("C:\\DATA")},
        {"FileName", Variant("C:\\DATA\\song.wav")},
        {"CancelError", Variant(true)},
        {"Flags", Variant(int32_t(4096 | 2048 | 4))},
        {"MaxFileSize", Variant(int16_t(1024))},
    };
    for (const auto& [name, value] : settings) {
        fresh->let(name, value);
    }
    PropertyBag bag;
    fresh->writeProperties(bag);
    EXPECT_EQ(bag.entries().size(), std::size(settings));

    auto loaded = std::make_shared<CommonDialog>();
    loaded->readProperties(bag);
    for (const auto& [name, value] : settings) {
        // Values come back as they were set. DefaultExt still reads "*.Wav"; the leading
        // characters are dropped when a name is completed, not when the property is stored.
        EXPECT_EQ(loaded->get(name), value) << name;
    }
}

// Loading forgives and writing does not. A bad value in a saved form falls back to the default so
// that the form still loads, while the same kind of value assigned by a program raises an error.
TEST_F(CommonDialogTest, BadSavedValuesLoadAsDefaultsAndBadWritesAreRefused) {
    PropertyBag bag;
    bag.put("FilterIndex", Variant("first"));
    // The type is acceptable here but the value is out of range, unlike the two texts around it.
    bag.put("MaxFileSize", Variant(int32_t(0)));
    bag.put("Flags", Variant("lots"));
    auto loaded = std::make_shared<CommonDialog>();
    loaded->readProperties(bag);
    EXPECT_EQ(loaded->get("FilterIndex").toLong(), 0);
    EXPECT_EQ(loaded->get("MaxFileSize").toLong(), 260);
    EXPECT_EQ(loaded->get("Flags").toLong(), 0);

    struct Case {
        const char* name;
        Variant value;
        int32_t error;
    };
    // The error tells which limit was broken. -1 and 0 fit a 16-bit integer but lie outside the
    // property's range, whereas 40000 exceeds 32767 and overflows before the range matters.
    // FileTitle is set by the dialog and cannot be written.
    const Case cases[] = {
        {"FilterIndex", Variant(int16_t(-1)), win::err::InvalidPropertyValue},
        {"MaxFileSize", Variant(int16_t(0)), win::err::InvalidPropertyValue},
        {"MaxFileSize", Variant(int32_t(40000)), win::err::Overflow},
        {"FileTitle", Variant("x.txt"), win::err::SetNotSupportedAtRuntime},
    };
    for (const Case& c : cases) {
        // Read before the attempt so that the last check can show a refused write left the old
        // value in place.
        Variant before = control->get(c.name);
        try {
            control->let(c.name, c.value);
            ADD_FAILURE() << c.name << " took " << c.value.toString();
        } catch (const win::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.name;
        }
        EXPECT_EQ(control->get(c.name), before) << c.name;
    }
}

// build/tests/commondialog_tests -> build/modules/CommonDialog.ocx
std::string modulePath() {
    return std::string(FORMWORK_TEST_BINARY_DIR) + "/modules/CommonDialog.ocx";
}

// Pass true for run time and false for design time. The text is a raw string, so the doubled
// backslash in InitDir reaches the form parser, which reads it as one. The saved size of 2400 by
// 1200 is not kept: the control takes kSizeTwips both ways.
std::shared_ptr<forms::Form> loadDemoForm(bool userMode) {
    return forms::loadForm(forms::parseFormFile(R"(# Formwork form 1
form frmMixer {
    control MSComDlg.CommonDialog CommonDialog1 {
        Left = 120&
        Top = 120&
        Width = 2400&
        Height = 1200&
        DialogTitle = "Select A Wave File"
        Filter = "Wave Audio (*.wav)|*.wav"
        DefaultExt = "*.Wav"
        InitDir = "C:\\DATA"
        FileName = "old.wav"
    }
}
)"),
                           forms::LoadOptions{userMode});
}

// Here the control comes from the built module and not from the class linked into the test, so
// this covers registration, creation by identifier, loading of saved properties and a dialog owned
// by a real form.
TEST_F(CommonDialogTest, AFormCreatesItByProgIdAndAProgramRunsItsDialog) {
    // Must come before the form is loaded, since the form text names the control by an identifier
    // that the module supplies.
    ASSERT_EQ(container::registerModule(modulePath()), win::S_OK) << modulePath();
    auto form = loadDemoForm(true);
    form->show();
    user::pumpPendingMessages();
    // The site is the form's holder for the control, with the window and bounds; the object inside
    // it carries the properties and methods.
    forms::ComponentSite* site = form->component("CommonDialog1");
    ASSERT_NE(site, nullptr);
    container::ObjectRef dialogControl = site->object();
    EXPECT_EQ(dialogControl->typeInfo().className, "CommonDialog");
    EXPECT_EQ(dialogControl->get("DialogTitle").toString(), "Select A Wave File");
    EXPECT_EQ(site->boundsTwips().width(), CommonDialog::kSizeTwips);
    EXPECT_EQ(site->boundsTwips().height(), CommonDialog::kSizeTwips);
    EXPECT_FALSE(win::IsWindowVisible(site->hwnd())) << "shown at run time";

    // As the mixer demo does: clear the name, then ask for a wave file.
    dialogControl->let("FileName", "");
    // Kept for the step and the check after it: the form is disabled while the dialog is open,
    // which makes the dialog modal, and must be enabled again once it closes.
    win::HWND owner = form->hwnd();
    int32_t error = run("ShowOpen",
                        {
                            [owner] {
                                EXPECT_EQ(dialog().caption(), "Select A Wave File");
                                EXPECT_FALSE(win::IsWindowEnabled(owner));
                                EXPECT_EQ(listed(), (std::vector<std::string>{"song.wav"}));
                                typeName("song");
                                press(win::VK_RETURN);
                            },
                        },
                        form->control("CommonDialog1"));
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(win::IsWindowEnabled(owner));
    // The typed "song" has no extension, so "*.Wav" supplies one in its own case. The result is
    // song.Wav although the file is listed as song.wav.
    EXPECT_EQ(dialogControl->get("FileName").toString(), "C:\\DATA\\song.Wav");
    EXPECT_EQ(dialogControl->get("FileTitle").toString(), "song.Wav");
    form->unload();
}

TEST_F(CommonDialogTest, AtDesignTimeItDrawsItsBox) {
    // Registered here as well, so this test does not depend on the other having run first.
    ASSERT_EQ(container::registerModule(modulePath()), win::S_OK) << modulePath();
    auto form = loadDemoForm(false);
    form->show();
    user::pumpPendingMessages();
    forms::ComponentSite* site = form->component("CommonDialog1");
    ASSERT_NE(site, nullptr);
    // The pixels read below mean nothing unless the window is showing, so the test stops here if
    // it is not.
    ASSERT_TRUE(win::IsWindowVisible(site->hwnd()));
    win::HDC dc = win::GetDC(site->hwnd());
    // The face at the edge, the small window's title bar, its folder.
    EXPECT_EQ(win::GetPixel(dc, 3, 28), win::GetSysColor(win::COLOR_BTNFACE));
    // These points and colours are fixed, so moving or recolouring the drawn box means changing
    // them too. The face colour above follows the system setting instead.
    EXPECT_EQ(win::GetPixel(dc, 16, 8), win::RGB(0, 0, 128));
    EXPECT_EQ(win::GetPixel(dc, 14, 19), win::RGB(255, 255, 0));
    win::ReleaseDC(site->hwnd(), dc);

    // Switching to run time hides it.
    form->setUserMode(true);
    // The same loaded form is switched, so the control must react to the change of mode and not
    // just to the mode it was created in.
    EXPECT_FALSE(win::IsWindowVisible(site->hwnd()));
    form->unload();
}

} // namespace
} // namespace commondialogtest
