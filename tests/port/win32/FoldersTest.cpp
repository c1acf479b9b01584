/*
 * Tests where the port puts a program's preference folder on Linux: under XDG_DATA_HOME when that
 * is set, otherwise under HOME's .local/share, and nowhere when neither is set. It also tests the
 * CreateDirectory wrapper. Each test sets or removes variables through ScopedEnvironment, so they
 * are put back when the test ends.
 */
#include "port/win32/Folders.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

using testsupport::ScopedEnvironment;
using testsupport::TempFolder;

TEST(Folders, PreferenceFolderIsMadeUnderTheUsersDataFolder)
{
    TempFolder data;
    const ScopedEnvironment xdg("XDG_DATA_HOME", data.Path());

    const std::string folder = port::win32::GetPreferenceFolder("Velmora");

    EXPECT_EQ(folder, data.Base() + "Velmora/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(port::win32::GetPreferenceFolder("Velmora"), folder) << "an existing folder is kept";
}

TEST(Folders, WithoutDataFolderItFallsBackToHome)
{
    TempFolder home;
    // The variable is removed rather than emptied, so the fallback to HOME is the path taken.
    const ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
    const ScopedEnvironment user("HOME", home.Path());

    EXPECT_EQ(port::win32::GetPreferenceFolder("Velmora"), home.Base() + ".local/share/Velmora/");
}

TEST(Folders, AUserWithoutHomeHasNoPreferenceFolder)
{
    const ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
    const ScopedEnvironment user("HOME", std::nullopt);

    // Without either variable the result is an empty string, not a relative path.
    EXPECT_EQ(port::win32::GetPreferenceFolder("Velmora"), "");
}

TEST(Folders, CreateDirectoryAcceptsAnExistingFolder)
{
    TempFolder root;
    const std::string path = root.Base() + "settings";

    EXPECT_TRUE(port::win32::CreateDirectory(path));
    EXPECT_TRUE(port::win32::CreateDirectory(path));
    // A missing parent makes creation fail, so no intermediate folders are made.
    EXPECT_FALSE(port::win32::CreateDirectory(root.Base() + "missing/settings"));
}

} // namespace
