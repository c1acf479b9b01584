#pragma once

#include "tests/script/ScriptTestSupport.h"
#include "tests/support/FakeDevices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "vyr/io/Config.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/platform/Platform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace zktest
{

// Puts the per-user folder "Velmora" (where "playing_stat.csv" goes) under
// base, through a fake platform installed once per program.
inline void UseSettingsRoot(const std::string& base)
{
    platform::Platform& facade = *platform::Platform::Instance();
    if (!facade.GetImplementation())
    {
        facade.SetImplementation(new testsupport::FakePlatform());
    }
    auto* fake = dynamic_cast<testsupport::FakePlatform*>(facade.GetImplementation());
    ASSERT_NE(fake, nullptr);
    fake->SetSettingsRoot(base);
    std::filesystem::create_directories(base + "Velmora");
}

// The script engine, the test data behind the resource loader and the
// per-user settings file in a temporary folder, once per program.
class ZkTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Made before the settings, so it is removed after they are saved.
        static testsupport::TempFolder settings;
        static const bool prepared = []
        {
            core::Config::SetPath(settings.Base() + "config.cfg");
            scripttest::InstalledEngine();
            io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(
                new io::FileSystemSource(std::string(VYR_TEST_DATA_DIR) + "/")));
            return true;
        }();
        (void)prepared;
    }

    testsupport::LogCapture log;
};

} // namespace zktest
