/*
 * Checks io::Loader, the process-wide resource opener, with the two source kinds used here:
 * folders on disk and a pak archive. Each test runs inside its own temporary working folder, so
 * relative names like data/x.xml land there. The fixture resets the singleton's source list before
 * and after each test, and tests that need another order clear it and add sources themselves. Open
 * asks the sources in the order they were added and gives a null pointer when none has the name.
 */
#include "vyr/io/Loader.h"

#include "tests/support/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorkingFolder.h"
#include "vyr/io/File.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/PakArchive.h"
#include "vyr/io/PakFileSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using testing::ElementsAre;

// Runs in a fresh working folder with the loader's default source list.
class LoaderTest : public testing::Test
{
protected:
    // m_folder is a member, so the working folder has already changed when this body runs.
    LoaderTest() { ResetSources(); }
    // Runs before m_folder restores the old working folder, and leaves the singleton with its
    // default source for later tests.
    ~LoaderTest() override { ResetSources(); }

    static void ResetSources()
    {
        io::Loader::Instance()->ClearSources();
        io::Loader::Instance()->AddSource(
            core::ptr<io::Loader::Source>(new io::FileSystemSource()));
    }

    // Writes an archive of the given loose files (made for the occasion and
    // removed again) to the path.
    static void WritePak(const std::string& path,
                         const std::vector<std::pair<std::string, std::string>>& files)
    {
        io::PakArchive archive;
        for (const auto& [name, content] : files)
        {
            // Each loose file is written relative to the working folder and added by that same
            // name, which is the name it is later loaded by from the archive.
            iotest::WriteFile(name, content);
            archive.Add(name);
        }
        const auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty())
        {
            std::filesystem::create_directories(folder);
        }
        // Anything the archive writer prints to stderr is captured and the text discarded.
        testing::internal::CaptureStderr();
        archive.Write(core::ptr<io::IStream>(new io::File(path, io::MODE_WRITE)));
        testing::internal::GetCapturedStderr();
        for (const auto& file : files)
        {
            std::filesystem::remove(file.first);
        }
    }

    static std::string Load(const std::string& name)
    {
        const auto stream = io::Loader::Instance()->Open(name);
        return stream ? iotest::ReadAll(stream) : "<none>";
    }

    testsupport::WorkingFolder m_folder;
};

TEST_F(LoaderTest, DefaultSourceOpensFilesOfTheWorkingFolder)
{
    iotest::WriteFile("data/defaults.cfg", "x = 1");
    const auto first = io::Loader::Instance()->Open("data/defaults.cfg");
    const auto second = io::Loader::Instance()->Open("data/defaults.cfg");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(first->Name(), "data/defaults.cfg");
    // Each Open yields a new stream object with its own position: seeking the first leaves the
    // second at 0.
    EXPECT_NE(first.Get(), second.Get());
    first->Seek(3);
    EXPECT_EQ(second->Tell(), 0u);
}

TEST_F(LoaderTest, EveryRequestIsLoggedFoundOrNot)
{
    iotest::WriteFile("here.txt", "h");
    testsupport::LogCapture log;
    EXPECT_EQ(Load("here.txt"), "h");
    EXPECT_EQ(Load("nowhere.txt"), "<none>");
    // Each Open logs one LOAD line with the requested name, whether or not a source has it.
    EXPECT_THAT(log.Lines(), ElementsAre("LOAD: here.txt", "LOAD: nowhere.txt"));
}

TEST_F(LoaderTest, LocalizedFolderThenWorkingFolderThenArchive)
{
    WritePak("data.pak", {{"data/all.xml", "pak all"},
                          {"data/plain.xml", "pak plain"},
                          {"data/packed.xml", "pak packed"}});
    iotest::WriteFile("loc/data/all.xml", "loc all");
    iotest::WriteFile("data/all.xml", "plain all");
    iotest::WriteFile("data/plain.xml", "plain plain");

    auto* loader = io::Loader::Instance();
    loader->ClearSources();
    loader->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource("loc/")));
    loader->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource()));
    loader->AddSource(core::ptr<io::Loader::Source>(new io::PakFileSource("data.pak")));

    // all.xml exists in all three sources and comes from loc/, the first added; plain.xml is not
    // in loc/ and comes from the working folder; packed.xml exists only in the archive.
    EXPECT_EQ(Load("data/all.xml"), "loc all");
    EXPECT_EQ(Load("data/plain.xml"), "plain plain");
    EXPECT_EQ(Load("data/packed.xml"), "pak packed");
    EXPECT_EQ(Load("data/missing.xml"), "<none>");
}

TEST_F(LoaderTest, ArchiveIsFoundThroughTheSourcesThatExistBeforeIt)
{
    WritePak("loc/data.pak", {{"data/which.txt", "localized archive"}});
    WritePak("data.pak", {{"data/which.txt", "plain archive"}});

    testsupport::LogCapture log;
    auto* loader = io::Loader::Instance();
    loader->ClearSources();
    loader->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource("loc/")));
    loader->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource()));
    // The PakFileSource is built before AddSource runs, so its archive is opened through the two
    // folder sources already listed. loc/ is asked first and supplies loc/data.pak, which shows as
    // a single LOAD line.
    loader->AddSource(core::ptr<io::Loader::Source>(new io::PakFileSource("data.pak")));
    EXPECT_THAT(log.Lines(), ElementsAre("LOAD: data.pak"));
    EXPECT_EQ(Load("data/which.txt"), "localized archive");
}

TEST_F(LoaderTest, MissingArchiveServesNothing)
{
    io::PakFileSource archive("data.pak");
    // An archive that cannot be opened makes Open return a null pointer.
    EXPECT_FALSE(archive.Open("data/defaults.cfg"));
}

TEST_F(LoaderTest, BaseIsPutInFrontOfTheNameUnchanged)
{
    iotest::WriteFile("loc/data/x.xml", "with slash");
    iotest::WriteFile("locdata/x.xml", "without slash");
    EXPECT_EQ(iotest::ReadAll(io::FileSystemSource("loc/").Open("data/x.xml")), "with slash");
    // Base and name are joined by plain concatenation, so "loc" + "data/x.xml" looks for
    // locdata/x.xml.
    EXPECT_EQ(iotest::ReadAll(io::FileSystemSource("loc").Open("data/x.xml")), "without slash");
    EXPECT_FALSE(io::FileSystemSource("loc/").Open("data/y.xml"));
}

TEST_F(LoaderTest, NoSourcesFindNothing)
{
    iotest::WriteFile("a.txt", "a");
    io::Loader::Instance()->ClearSources();
    // With an empty source list, the file on disk is not found.
    EXPECT_EQ(Load("a.txt"), "<none>");
}

} // namespace
