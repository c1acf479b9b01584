/*
 * Exercises io::File against real files in a per-test temporary folder. It covers the open modes
 * and the flags they report, size and position handling, behaviour on missing, empty or folder
 * paths, and the XOR scrambling switch. Fixture tests build every path with PathOf, so each test's
 * files stay in its own folder. Contents are prepared and checked through the iotest helpers, not
 * through the class under test.
 */
#include "vyr/io/File.h"

#include "tests/support/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using iotest::Bytes;
using testing::ElementsAre;

class FileTest : public testing::Test
{
protected:
    std::string PathOf(const std::string& name) const { return m_folder.Base() + name; }

    testsupport::TempFolder m_folder;
};

TEST_F(FileTest, ReadsWhatWasWrittenAndFlushesEveryWrite)
{
    io::File writer(PathOf("out.bin"), io::MODE_WRITE);
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.CanWrite());
    EXPECT_FALSE(writer.CanRead());
    writer.Write("hello", 5);

    // The writer is still open: the bytes must already be on disk.
    io::File reader(PathOf("out.bin"), io::MODE_READ);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_TRUE(reader.CanRead());
    EXPECT_FALSE(reader.CanWrite());
    EXPECT_EQ(reader.Size(), 5u);
    EXPECT_EQ(reader.Name(), PathOf("out.bin"));

    char buffer[8] = {};
    // Asking for 8 bytes returns only the 5 that exist, and that read reaching the end is what
    // makes Eof true below.
    EXPECT_EQ(reader.Read(buffer, 8), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_TRUE(reader.Eof());
}

TEST_F(FileTest, SizeKeepsThePosition)
{
    iotest::WriteFile(PathOf("f"), "0123456789");
    io::File file(PathOf("f"), io::MODE_READ);
    // Seek returns the new position, here 4; Size must put it back afterwards, which the Tell and
    // the read of '4' confirm.
    EXPECT_EQ(file.Seek(4), 4u);
    EXPECT_EQ(file.Size(), 10u);
    EXPECT_EQ(file.Tell(), 4u);
    char byte = 0;
    file.Read(&byte, 1);
    EXPECT_EQ(byte, '4');
}

TEST_F(FileTest, WriteModeEmptiesAnExistingFile)
{
    iotest::WriteFile(PathOf("f"), "old content");
    {
        io::File file(PathOf("f"), io::MODE_WRITE);
        // The scope closes the file before the check reads it back; "new" is shorter than the old
        // text, so any leftover bytes would show up.
        file.Write("new", 3);
    }
    EXPECT_EQ(iotest::ReadFile(PathOf("f")), Bytes({'n', 'e', 'w'}));
}

TEST_F(FileTest, AppendModeSaysItCannotWriteYetAppends)
{
    iotest::WriteFile(PathOf("f"), "ab");
    io::File file(PathOf("f"), io::MODE_APPEND);
    ASSERT_TRUE(file.IsOpen());
    // The flags are pinned as reported: append mode reports neither reading nor writing, yet Write
    // still adds its bytes after the existing "ab".
    EXPECT_FALSE(file.CanWrite());
    EXPECT_FALSE(file.CanRead());
    file.Write("cd", 2);
    EXPECT_EQ(iotest::ReadFile(PathOf("f")), Bytes({'a', 'b', 'c', 'd'}));
}

TEST_F(FileTest, MissingFileIsClosedEmptyAndAtItsEnd)
{
    testsupport::LogCapture log;
    io::File file(PathOf("missing"), io::MODE_READ);
    EXPECT_FALSE(file.IsOpen());
    // A file that failed to open counts as at its end with size 0, and unlike an empty name it
    // logs nothing.
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.Size(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(FileNameTest, EmptyNameIsReportedOnlyInTheStringForm)
{
    testsupport::LogCapture log;
    // Only the std::string constructor logs the empty name; the C-string constructor fails without
    // a log line, as the second half checks.
    io::File fromString(std::string(), io::MODE_READ);
    EXPECT_FALSE(fromString.IsOpen());
    EXPECT_THAT(log.Lines(), ElementsAre("Empty filename was given!"));

    log.Clear();
    io::File fromCString("", io::MODE_READ);
    EXPECT_FALSE(fromCString.IsOpen());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileTest, FolderOpenedAsFileHasNoBytes)
{
    // IsOpen is not checked here; whatever opening a folder does, it must report no size and
    // deliver no bytes.
    io::File folder(m_folder.Base(), io::MODE_READ);
    EXPECT_EQ(folder.Size(), 0u);
    char byte = 0;
    EXPECT_EQ(folder.Read(&byte, 1), 0u);
}

TEST_F(FileTest, XorModeScramblesWritesAndUnscramblesReads)
{
    const std::uint8_t key = 0x5C;
    // The plain bytes include 0x00 and the key itself, so scrambling maps them to 0x5C and 0x00,
    // and 0xFF becomes 0xA3.
    const Bytes plain = {0x00, 0x01, 0x5C, 0xFF, 'x'};
    {
        io::File writer(PathOf("x"), io::MODE_WRITE);
        writer.SetXor(key);
        writer.Write(plain.data(), static_cast<std::uint32_t>(plain.size()));
    }

    // A reader without SetXor sees the stored bytes, which proves the writer scrambled them.
    io::File scrambledReader(PathOf("x"), io::MODE_READ);
    Bytes scrambled(plain.size());
    scrambledReader.Read(scrambled.data(), static_cast<std::uint32_t>(scrambled.size()));
    for (std::size_t i = 0; i < plain.size(); ++i)
    {
        EXPECT_EQ(scrambled[i], plain[i] ^ key) << "byte " << i;
    }

    io::File reader(PathOf("x"), io::MODE_READ);
    reader.SetXor(key);
    Bytes back(plain.size());
    EXPECT_EQ(reader.Read(back.data(), static_cast<std::uint32_t>(back.size())), plain.size());
    EXPECT_EQ(back, plain);
}

TEST_F(FileTest, XorModeAppliesOnlyToLaterReads)
{
    iotest::WriteFile(PathOf("f"), Bytes({0x10, 0x10}));
    io::File file(PathOf("f"), io::MODE_READ);
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    file.Read(&first, 1);
    // The first byte was read before SetXor and stays 0x10; the second comes through the key as
    // 0x10 ^ 0x01 = 0x11.
    file.SetXor(0x01);
    file.Read(&second, 1);
    EXPECT_EQ(first, 0x10);
    EXPECT_EQ(second, 0x11);
}

} // namespace
