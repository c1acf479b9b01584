/*
 * Tests for io::PakArchive, the reader and writer of pak archives. The archive bytes that Archive
 * builds hold an int32 record count, then one record per entry (a length-prefixed name, an offset
 * and a size), then the data area, with offsets counted from the start of that area. The in-memory
 * tests feed these bytes, unscrambled, through a MemoryStream. The file tests build archives with
 * Add and Write, check that the stored file is that same layout XOR-ed with one key byte, and read
 * it back through io::File. A second Read replaces the whole entry table. Any damaged directory
 * logs one line naming the stream and leaves the archive with no entries.
 */
#include "vyr/io/PakArchive.h"

#include "tests/support/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorkingFolder.h"
#include "vyr/io/File.h"
#include "vyr/io/MemoryStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using iotest::AppendInt32;
using iotest::AppendString;
using iotest::AppendText;
using iotest::Bytes;
using testing::ElementsAre;
using testing::IsEmpty;

// One directory record as the test writes it. The offset is relative to the data area, so
// {"data/x.xml", 3, 4} over "abc<x/>" selects "<x/>".
struct Record
{
    std::string name;
    std::int32_t offset;
    std::int32_t size;
};

// A descrambled archive: the directory, then the data area.
Bytes Archive(const std::vector<Record>& records, const std::string& data)
{
    Bytes bytes;
    // The count comes first and is not checked against the records, so the damaged-directory cases
    // can reuse this helper.
    AppendInt32(bytes, static_cast<std::int32_t>(records.size()));
    for (const auto& record : records)
    {
        // The name takes a 4-byte length plus its bytes, so a record named "a" is 4 + 1 + 4 + 4 =
        // 13 bytes. The cut lengths in the damaged-directory cases are built from these sizes.
        AppendString(bytes, record.name);
        AppendInt32(bytes, record.offset);
        AppendInt32(bytes, record.size);
    }
    AppendText(bytes, data);
    return bytes;
}

// Memory streams ignore scrambling, so they carry archives descrambled.
class PakInMemoryTest : public testing::Test
{
protected:
    // The MemoryStream reads m_bytes in place, so the fixture keeps the bytes as a member rather
    // than as a local.
    void Read(Bytes bytes, bool preload = false)
    {
        m_bytes = std::move(bytes);
        auto* stream =
            new io::MemoryStream(m_bytes.data(), static_cast<std::uint32_t>(m_bytes.size()));
        // The archive names the stream in its error log line, which is why the damaged-directory
        // test expects "test.pak".
        stream->SetName("test.pak");
        m_archive.Read(core::ptr<io::IStream>(stream), preload);
    }

    std::string Content(const std::string& name)
    {
        const auto entry = m_archive.Open(name);
        return entry ? iotest::ReadAll(entry) : "<none>";
    }

    Bytes m_bytes;
    io::PakArchive m_archive;
};

TEST_F(PakInMemoryTest, ServesEntriesByExactName)
{
    // Both preload modes must serve the same names with the same content.
    for (const bool preload : {false, true})
    {
        Read(Archive({{"data/defaults.cfg", 0, 3}, {"data/x.xml", 3, 4}}, "abc<x/>"), preload);
        EXPECT_EQ(Content("data/x.xml"), "<x/>");
        EXPECT_EQ(Content("data/defaults.cfg"), "abc");
        // Lookup needs the exact whole name. A name in a different case, a prefix, or an empty
        // name finds nothing.
        EXPECT_EQ(Content("Data/defaults.cfg"), "<none>");
        EXPECT_EQ(Content("data/defaults"), "<none>");
        EXPECT_EQ(Content(""), "<none>");

        const auto entry = m_archive.Open("data/x.xml");
        EXPECT_EQ(entry->Name(), "data/x.xml");
        EXPECT_EQ(entry->Size(), 4u);
        // A fresh entry reports position 0 even though its bytes begin at offset 3 of the data
        // area.
        EXPECT_EQ(entry->Tell(), 0u);
        EXPECT_FALSE(entry->CanWrite());
    }
}

TEST_F(PakInMemoryTest, ArchiveWithoutEntriesFindsNothing)
{
    Read(Archive({}, ""));
    EXPECT_THAT(m_archive.Entries(), IsEmpty());
    EXPECT_EQ(Content("a"), "<none>");
}

TEST_F(PakInMemoryTest, FirstOfTwoEntriesWithOneNameIsServed)
{
    // With duplicate names, the first record wins, so "a" reads the byte at offset 0.
    Read(Archive({{"a", 0, 1}, {"a", 1, 1}}, "12"));
    EXPECT_EQ(Content("a"), "1");
}

TEST_F(PakInMemoryTest, EntriesMayShareAndReorderTheirBytes)
{
    // Records need not be in offset order and may overlap. Both "early" and "again" read offset 0,
    // length 2.
    Read(Archive({{"late", 3, 2}, {"early", 0, 2}, {"again", 0, 2}}, "abcde"));
    EXPECT_EQ(Content("late"), "de");
    EXPECT_EQ(Content("early"), "ab");
    EXPECT_EQ(Content("again"), "ab");
}

TEST_F(PakInMemoryTest, EmptyEntryIsAtItsEndAtOnce)
{
    // A zero-size entry is valid even where its offset overlaps another entry's bytes.
    Read(Archive({{"empty", 0, 0}, {"next", 0, 2}}, "xy"));
    const auto entry = m_archive.Open("empty");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Size(), 0u);
    EXPECT_TRUE(entry->Eof());
    char byte = 0;
    EXPECT_EQ(entry->Read(&byte, 1), 0u);
}

TEST_F(PakInMemoryTest, EntryStreamNeverReadsIntoTheNextEntry)
{
    Read(Archive({{"a", 0, 3}, {"b", 3, 3}}, "aaabbb"));
    const auto entry = m_archive.Open("a");
    std::string buffer(10, '\0');
    // The read asks for 10 bytes but stops at the entry's 3. Byte 4 of the buffer keeps its zero,
    // so nothing of "b" was copied.
    EXPECT_EQ(entry->Read(buffer.data(), 10), 3u);
    EXPECT_EQ(buffer.substr(0, 4), std::string("aaa\0", 4));
    EXPECT_TRUE(entry->Eof());
}

TEST_F(PakInMemoryTest, EntriesShareOnePositionSoAnEarlierOneMustBeSeekedAgain)
{
    Read(Archive({{"a", 0, 3}, {"b", 3, 3}}, "aaabbb"));
    const auto first = m_archive.Open("a");
    // Entries are windows on the one archive stream and share its position. After "b" is read, "a"
    // is outside its window until it is sought again.
    const auto second = m_archive.Open("b");
    EXPECT_EQ(iotest::ReadAll(second), "bbb");
    first->Seek(0);
    EXPECT_EQ(iotest::ReadAll(first), "aaa");
}

TEST_F(PakInMemoryTest, EntriesListNamesAndSizes)
{
    Read(Archive({{"a", 0, 3}, {"b", 3, 2}}, "aaabb"));
    const auto entries = m_archive.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_EQ(entries[0].size, 3);
    EXPECT_EQ(entries[1].name, "b");
    EXPECT_EQ(entries[1].size, 2);
}

TEST_F(PakInMemoryTest, ReadingAnotherArchiveReplacesTheTable)
{
    Read(Archive({{"old", 0, 1}}, "o"));
    Read(Archive({{"new", 0, 1}}, "n"));
    EXPECT_EQ(Content("old"), "<none>");
    EXPECT_EQ(Content("new"), "n");
}

TEST_F(PakInMemoryTest, NoStreamLeavesTheArchiveEmpty)
{
    // An empty stream pointer is accepted and leaves the table empty.
    m_archive.Read(core::ptr<io::IStream>(), false);
    EXPECT_EQ(Content("a"), "<none>");
}

TEST_F(PakInMemoryTest, DamagedDirectoryIsLoggedAndGivesAnEmptyArchive)
{
    // Claims `count` records, but exactly one record and one data byte follow.
    auto withCount = [](std::int32_t count)
    {
        Bytes bytes;
        AppendInt32(bytes, count);
        AppendString(bytes, "a");
        AppendInt32(bytes, 0);
        AppendInt32(bytes, 1);
        AppendText(bytes, "x");
        return bytes;
    };
    // One record whose name length is `length`, followed by only 16 bytes of text.
    auto withNameLength = [](std::int32_t length)
    {
        Bytes bytes;
        AppendInt32(bytes, 1);
        AppendInt32(bytes, length);
        AppendText(bytes, "abcdefghijklmnop");
        return bytes;
    };
    auto cut = [](Bytes bytes, std::size_t size)
    {
        bytes.resize(size);
        return bytes;
    };
    // Its first record ends at byte 4 + 13. The two cut cases stop partway through the second
    // record, at 4 + 13 + 6, and inside the first record, just after its offset.
    const Bytes valid = Archive({{"a", 0, 2}, {"b", 2, 3}}, "aabbb");
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"no bytes at all", {}},
        {"truncated count", {1, 0}},
        {"negative count", withCount(-1)},
        {"count beyond the records", withCount(2)},
        {"huge count", withCount(0x7FFFFFFF)},
        {"negative name length", withNameLength(-5)},
        {"name beyond the end", withNameLength(1000)},
        {"record cut after the name", cut(valid, 4 + 4 + 1 + 4)},
        {"directory cut in the second record", cut(valid, 4 + 13 + 6)},
        {"negative offset", Archive({{"a", -1, 1}}, "xy")},
        {"negative size", Archive({{"a", 0, -1}}, "xy")},
        {"entry past the end of the data", Archive({{"a", 0, 2}, {"b", 2, 3}}, "aabb")},
        {"offset past the end of the data", Archive({{"a", 9, 0}}, "xy")},
        {"offset and size overflowing", Archive({{"a", 0x7FFFFFFF, 0x7FFFFFFF}}, "xy")},
    };
    // Each case must log exactly one line and keep no entries at all. In the second-record cut,
    // this includes entry "a", which was read intact before the damage.
    for (const auto& c : cases)
    {
        testsupport::LogCapture log;
        Read(c.bytes);
        EXPECT_THAT(log.Lines(), ElementsAre("Error loading pak: test.pak : damaged directory"))
            << c.what;
        EXPECT_THAT(m_archive.Entries(), IsEmpty()) << c.what;
        EXPECT_EQ(Content("a"), "<none>") << c.what;
    }
}

class PakFileTest : public testing::Test
{
protected:
    testsupport::WorkingFolder m_folder;
};

TEST_F(PakFileTest, WrittenArchiveIsScrambledAndReadsBack)
{
    iotest::WriteFile("a", "AAA");
    iotest::WriteFile("b", "BBBBB");
    io::PakArchive source;
    source.Add("a");
    source.Add("b");
    testing::internal::CaptureStderr();
    // Write reports each step on stderr. The test pins that text exactly.
    source.Write(core::ptr<io::IStream>(new io::File("data.pak", io::MODE_WRITE)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "writing pak\nwrote size 2\nheader \n"
              "writing item a\nsize 3\nreading src done\nwriting to pak done\ndone\n"
              "writing item b\nsize 5\nreading src done\nwriting to pak done\ndone\n");

    Bytes stored = iotest::ReadFile("data.pak");
    ASSERT_GE(stored.size(), 2u);
    // The count is 2, stored little-endian as 02 00 00 00, so its second byte is zero and
    // XOR-scrambling turns it into the key itself.
    const std::uint8_t key = stored[1]; // the count's second byte is zero
    // A nonzero key shows that the file really is scrambled.
    EXPECT_NE(key, 0);
    for (auto& byte : stored)
    {
        byte ^= key;
    }
    // Once unscrambled, the file is the plain layout with entries back to back in Add order: "a"
    // at offset 0 and "b" at offset 3.
    EXPECT_EQ(stored, Archive({{"a", 0, 3}, {"b", 3, 5}}, "AAABBBBB"));

    for (const bool preload : {false, true})
    {
        io::PakArchive archive;
        // Reading back through io::File yields the original content, so the file stream undoes the
        // scrambling.
        archive.Read(core::ptr<io::IStream>(new io::File("data.pak", io::MODE_READ)), preload);
        EXPECT_EQ(iotest::ReadAll(archive.Open("b")), "BBBBB");
        EXPECT_EQ(iotest::ReadAll(archive.Open("a")), "AAA");
    }
}

TEST_F(PakFileTest, TruncatedArchiveFileIsRejected)
{
    // The file is cut to 50 bytes, which leaves the directory whole but puts the 100-byte entry's
    // end past the data. That is reported like any other damage.
    iotest::WriteFile("a", std::string(100, 'a'));
    io::PakArchive source;
    source.Add("a");
    testing::internal::CaptureStderr();
    source.Write(core::ptr<io::IStream>(new io::File("data.pak", io::MODE_WRITE)));
    // The captured text is discarded here. It is only captured so that Write's progress lines stay
    // out of the test output.
    testing::internal::GetCapturedStderr();
    std::filesystem::resize_file("data.pak", 50);

    testsupport::LogCapture log;
    io::PakArchive archive;
    archive.Read(core::ptr<io::IStream>(new io::File("data.pak", io::MODE_READ)), false);
    EXPECT_THAT(log.Lines(), ElementsAre("Error loading pak: data.pak : damaged directory"));
    EXPECT_FALSE(archive.Open("a"));
}

TEST_F(PakFileTest, AddAndRemoveLayTheEntriesOutBackToBack)
{
    iotest::WriteFile("a", "AAA");
    iotest::WriteFile("b", "BBBBB");
    iotest::WriteFile("c", "C");
    io::PakArchive archive;
    archive.Add("a");
    archive.Add("b");
    archive.Add("c");
    // Removing "b" drops it from the list, and removing an unknown name changes nothing. Offsets
    // are assigned at Write time, so "c" follows "a" directly.
    archive.Remove("b");
    archive.Remove("not there");

    testing::internal::CaptureStderr();
    archive.Write(core::ptr<io::IStream>(new io::File("out.pak", io::MODE_WRITE)));
    testing::internal::GetCapturedStderr();
    io::PakArchive back;
    back.Read(core::ptr<io::IStream>(new io::File("out.pak", io::MODE_READ)), false);
    const auto entries = back.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_EQ(entries[1].name, "c");
    EXPECT_EQ(iotest::ReadAll(back.Open("c")), "C");

    // Clear empties the list of files to add.
    archive.Clear();
    EXPECT_THAT(archive.Entries(), IsEmpty());
}

TEST_F(PakFileTest, MissingLooseFileBecomesAnEmptyEntry)
{
    iotest::WriteFile("a", "AAA");
    iotest::WriteFile("c", "CC");
    io::PakArchive archive;
    archive.Add("a");
    // A loose file that cannot be read is still written, as a zero-size entry in its place in the
    // order. The entries after it keep their content.
    archive.Add("missing");
    archive.Add("c");
    testing::internal::CaptureStderr();
    archive.Write(core::ptr<io::IStream>(new io::File("out.pak", io::MODE_WRITE)));
    testing::internal::GetCapturedStderr();

    io::PakArchive back;
    back.Read(core::ptr<io::IStream>(new io::File("out.pak", io::MODE_READ)), false);
    const auto entries = back.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].name, "missing");
    EXPECT_EQ(entries[1].size, 0);
    EXPECT_EQ(iotest::ReadAll(back.Open("c")), "CC");
    EXPECT_EQ(iotest::ReadAll(back.Open("a")), "AAA");
}

TEST_F(PakFileTest, WritingToAClosedDestinationWritesNothing)
{
    iotest::WriteFile("a", "AAA");
    io::PakArchive archive;
    archive.Add("a");
    testing::internal::CaptureStderr();
    // The folder does not exist, so the destination cannot open. Write prints its first line and
    // the "not opened" line, then writes nothing more.
    archive.Write(core::ptr<io::IStream>(new io::File("no/such/folder.pak", io::MODE_WRITE)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "writing pak\ndst is not opened\n");
}

} // namespace
