/*
 * Takes the built control module through the steps of a host: registration, a look at the registry
 * entries this leaves behind, creation by program identifier and a parse of a small file. Both
 * tests register the module first. The second one shows that the property page, though its program
 * identifier is registered, cannot be made through createObject.
 */
#include "container/ClassRegistry.h"
#include "container/Host.h"
#include "parser/tests/ControlFixture.h"
#include "parser/tests/TempText.h"
#include "platform/kernel/Registry.h"
#include "platform/kernel/RuntimeError.h"

#include <gtest/gtest.h>

namespace parser::test {
namespace {

using ModuleTest = ControlTest;

// build/tests/parser_control_tests -> build/modules/TOKLA32.ocx
std::string modulePath() {
    // An unset or empty variable falls back to the running executable's own path, so the result
    // does not depend on the working directory.
    if (const char* bin = std::getenv("FORMWORK_BINARY_DIR"); bin != nullptr && *bin != 0) {
        return std::string(bin) + "/modules/TOKLA32.ocx";
    }
    auto exe = std::filesystem::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path() / "modules" / "TOKLA32.ocx").string();
}

// A missing value becomes a marker, so the Insertable check can tell an absent entry from an empty
// one.
std::string key(const std::string& k) {
    return win::registryText(win::HKEY_CLASSES_ROOT, k, "").value_or("<absent>");
}

TEST_F(ModuleTest, RegistersAndCreatesByProgId) {
    ASSERT_TRUE(std::filesystem::exists(modulePath())) << modulePath();
    ASSERT_EQ(container::registerModule(modulePath()), win::S_OK);
    const auto info = CTokla32Ctrl::classInfo();
    EXPECT_EQ(key("TOKLA32.Tokla32Ctrl.1"), "Tokla32 Control");
    EXPECT_EQ(key("TOKLA32.Tokla32Ctrl.1\\CLSID"), info.clsid);
    // The entry holds decimal text: 0x20591 is compared as 132497.
    EXPECT_EQ(key("CLSID\\" + info.clsid + "\\MiscStatus"), std::to_string(0x20591));
    EXPECT_EQ(key("TypeLib\\" + info.typeLibId + "\\1.0"), "TOKLA32Lib");
    EXPECT_NE(key("CLSID\\" + info.clsid + "\\Insertable"), "<absent>");
    EXPECT_EQ(key("TOKLA32.Tokla32PropPage.1"), "Tokla32 Property Page");

    container::HostedControl host("TOKLA32.Tokla32Ctrl.1");
    ASSERT_NE(host.control(), nullptr);
    EXPECT_EQ(host.object()->typeInfo().className, "Tokla32");
    TempText file("p,q\n");
    int parses = 0;
    host.object()->connect([&](const container::EventInfo& e, std::span<container::Variant>) {
        parses += e.name == "Parse";
    });
    // The name must be in place before Proc starts the run. Fields count from 0, so Fld 1 of "p,q"
    // is q.
    host.object()->let("TKFilename", file.path().string());
    host.object()->let("Proc", int32_t{1});
    EXPECT_EQ(parses, 1);
    EXPECT_EQ(host.object()->get("Fld", {container::Variant(int32_t{1})}).toString(), "q");
}

TEST_F(ModuleTest, ThePageIsNotCreatedByLateBinding) {
    ASSERT_EQ(container::registerModule(modulePath()), win::S_OK);
    try {
        container::createObject(CTokla32Ctrl::kPageProgId);
        FAIL() << "a page object came back";
    } catch (const win::RuntimeError& e) {
        EXPECT_EQ(e.number(), container::kErrCantCreateObject);
    }
}

} // namespace
} // namespace parser::test
