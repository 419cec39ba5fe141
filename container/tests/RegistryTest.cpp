/*
 * Tests how classes become available to createObject: registered from within the program, or from
 * a module file whose path the registry holds. Registrations last until they are undone, so the
 * order of registering, creating and unregistering matters in these tests. The module tests need
 * FwTestGauge.ocx to be built beforehand.
 */
#include "platform/kernel/Registry.h"

#include "container/ClassRegistry.h"
#include "container/Host.h"
#include "container/tests/TestObjects.h"
#include "kit/testkit/SuiteRoot.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace container;

namespace {

class ClassRegistryTest : public testkit::SuiteRootTest {
protected:
    // The path is fixed by the build through FORMWORK_TEST_BINARY_DIR, so it must follow the
    // module's output folder and file name.
    static std::string modulePath() {
        return std::string(FORMWORK_TEST_BINARY_DIR) + "/modules/FwTestGauge.ocx";
    }
};

TEST_F(ClassRegistryTest, StaticClassesAreCreatedByIdentifierInAnyCase) {
    registerStaticClass(container::testing::Gauge::classInfo());
    ObjectRef g = createObject("fwtest.gauge.1");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->get("Caption").toString(), "Gauge");
    // Undone here because a class left registered would still be creatable where the module test
    // expects createObject to throw.
    unregisterStaticClass("FwTest.Gauge.1");
}

TEST_F(ClassRegistryTest, UnknownIdentifierCannotBeCreated) {
    try {
        createObject("No.Such.Thing");
        // FAIL returns from the test, so a class that is created by mistake does not pass
        // silently.
        FAIL() << "created an unknown class";
    } catch (const win::RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrCantCreateObject);
    }
}

TEST_F(ClassRegistryTest, ModuleRegistersItselfAndIsLoadedOnFirstUse) {
    // Checked first so that a module that was not built shows up as a missing path, not as a
    // failed registration.
    ASSERT_TRUE(std::filesystem::exists(modulePath())) << modulePath();
    ASSERT_EQ(registerModule(modulePath()), win::S_OK);
    EXPECT_EQ(registeredModule("FwTest.Gauge.1"), std::filesystem::absolute(modulePath()).string());
    // CurVer leads from the name without a version to the versioned one, which is what lets the
    // block below ask for plain "FwTest.Gauge".
    EXPECT_EQ(win::registryText(win::HKEY_CLASSES_ROOT, "FwTest.Gauge\\CurVer", ""),
              "FwTest.Gauge.1");

    {
        // The inner block destroys the hosted control before unregisterModule runs, so no object
        // of the module is held by then.
        HostedControl hosted("FwTest.Gauge", false);
        ASSERT_NE(hosted.control(), nullptr) << "the module's object is a control";
        EXPECT_FALSE(hosted.control()->userMode());
        hosted.object()->let("Caption", "From module");
        EXPECT_EQ(hosted.object()->get("caption").toString(), "From module");
    }

    ASSERT_EQ(unregisterModule(modulePath()), win::S_OK);
    EXPECT_EQ(registeredModule("FwTest.Gauge.1"), "");
    EXPECT_THROW(createObject("FwTest.Gauge.1"), win::RuntimeError);
}

TEST_F(ClassRegistryTest, RegisterBuiltModulesFindsTheModuleFolder) {
    std::string folder = std::filesystem::path(modulePath()).parent_path().string();
    EXPECT_GE(registerBuiltModules(folder), 1);
    EXPECT_NE(registeredModule("FwTest.Gauge.1"), "");
    // The first call already stored this folder's modules with their paths, so the second has
    // nothing new to count.
    EXPECT_EQ(registerBuiltModules(folder), 0)
        << "modules registered with their path stay as they are";
    EXPECT_EQ(registerModule("/no/such/module.ocx"), win::E_FAIL);
}

} // namespace
