#pragma once

#include "tests/script/ScriptTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"

#include <gtest/gtest.h>
#include <string>

namespace zktest
{

// The script engine and the test data behind the resource loader, once per
// program.
class ZkTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const bool prepared = []
        {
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
