/*
 * Tests for the binary helpers in StreamFunctions: little-endian int32 and float, a signed byte,
 * and strings stored as an int32 count plus bytes, together with BytesLeft and ReadText. Writers
 * are checked through a real file in a TempFolder. Readers are checked through a MemoryStream over
 * fixed bytes. Bytes missing at the end read as zero. A damaged string count yields empty text and
 * moves the stream to its end. The overloads that take an output reference return whether a whole
 * value was read, and reset the output when it was not.
 */
#include "vyr/io/StreamFunctions.h"

#include "tests/support/IoTestSupport.h"
#include "tests/support/TempFolder.h"
#include "vyr/io/File.h"
#include "vyr/io/MemoryStream.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{

using iotest::AppendInt32;
using iotest::AppendString;
using iotest::Bytes;

class StreamFunctionsTest : public testing::Test
{
protected:
    // The bytes that the given writes put into a file.
    Bytes Written(const std::function<void(const core::ptr<io::IStream>&)>& write)
    {
        // The file goes in the temporary folder that the fixture owns.
        const std::string path = m_folder.Base() + "out.bin";
        {
            // The block ends this pointer to the file before ReadFile reads the path back.
            const core::ptr<io::IStream> file(new io::File(path, io::MODE_WRITE));
            write(file);
        }
        return iotest::ReadFile(path);
    }

    // A readable stream over the bytes; they must outlive it.
    static core::ptr<io::IStream> Over(const Bytes& bytes)
    {
        return core::ptr<io::IStream>(
            new io::MemoryStream(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    }

    testsupport::TempFolder m_folder;
};

TEST_F(StreamFunctionsTest, Int32IsLittleEndianTwosComplement)
{
    const struct
    {
        std::int32_t value;
        Bytes bytes;
    } cases[] = {
        {0, {0, 0, 0, 0}},
        {1, {1, 0, 0, 0}},
        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
        {std::numeric_limits<std::int32_t>::min(), {0, 0, 0, 0x80}},
    };
    for (const auto& c : cases)
    {
        // The value is streamed into the failure message so that a failing case can be identified.
        EXPECT_EQ(Written([&](auto& s) { io::WriteInt32(s, c.value); }), c.bytes) << c.value;
        EXPECT_EQ(io::ReadInt32(Over(c.bytes)), c.value);
    }
}

TEST_F(StreamFunctionsTest, FloatIsTheLittleEndianSingle)
{
    const Bytes one = {0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(Written([](auto& s) { io::WriteFloat(s, 1.0f); }), one);
    EXPECT_EQ(io::ReadFloat(Over(one)), 1.0f);
    const Bytes minusHalf = {0x00, 0x00, 0x00, 0xBF};
    EXPECT_EQ(io::ReadFloat(Over(minusHalf)), -0.5f);
}

TEST_F(StreamFunctionsTest, ByteReadsSignExtended)
{
    const Bytes bytes = {0x7F, 0x80, 0xFF};
    const auto stream = Over(bytes);
    EXPECT_EQ(io::ReadByte(stream), 127);
    EXPECT_EQ(io::ReadByte(stream), -128);
    EXPECT_EQ(io::ReadByte(stream), -1);
}

TEST_F(StreamFunctionsTest, MissingBytesAtTheEndReadAsZero)
{
    const Bytes bytes = {0x01, 0x02};
    const auto stream = Over(bytes);
    // Two bytes exist, so they fill the low bytes, 0x01 and then 0x02, and the missing high bytes
    // count as zero: 0x0201.
    EXPECT_EQ(io::ReadInt32(stream), 0x0201);
    EXPECT_EQ(io::ReadInt32(stream), 0);
    EXPECT_EQ(io::ReadByte(stream), 0);
}

TEST_F(StreamFunctionsTest, StringIsCountThenBytesWithoutTerminator)
{
    EXPECT_EQ(Written([](auto& s) { io::WriteString(s, "xyz"); }),
              Bytes({3, 0, 0, 0, 'x', 'y', 'z'}));
    EXPECT_EQ(Written([](auto& s) { io::WriteString(s, ""); }), Bytes({0, 0, 0, 0}));
}

TEST_F(StreamFunctionsTest, StringEndsAtItsFirstZeroByteButConsumesAllCountedBytes)
{
    const Bytes bytes = {5, 0, 0, 0, 'x', 'y', 0, 'z', 'w', 'n'};
    const auto stream = Over(bytes);
    // The count 5 consumes "xy", the zero, "zw". Text ends at the zero, yet the position moves to
    // 4 + 5 = 9, leaving "n".
    EXPECT_EQ(io::ReadString(stream), "xy");
    EXPECT_EQ(stream->Tell(), 9u);
}

TEST_F(StreamFunctionsTest, StringsRoundTripThroughAFile)
{
    const std::string path = m_folder.Base() + "strings.bin";
    // Cases cover an empty string, one character, a count above 255, and non-ASCII bytes with
    // markup characters.
    const std::string texts[] = {"", "a", std::string(300, 'q'), "caf\xc3\xa9 & <tag>"};
    {
        const core::ptr<io::IStream> out(new io::File(path, io::MODE_WRITE));
        for (const auto& text : texts)
        {
            io::WriteString(out, text);
        }
    }
    const core::ptr<io::IStream> in(new io::File(path, io::MODE_READ));
    for (const auto& text : texts)
    {
        EXPECT_EQ(io::ReadString(in), text);
    }
    // Every written byte is consumed, and nothing is left over.
    EXPECT_EQ(io::BytesLeft(in), 0u);
}

TEST_F(StreamFunctionsTest, DamagedStringCountGivesEmptyTextAndEndsTheStream)
{
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}},
        {"count past the end", {3, 0, 0, 0, 'a', 'b'}},
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
        {"truncated count", {3, 0}},
    };
    for (const auto& c : cases)
    {
        const auto stream = Over(c.bytes);
        EXPECT_EQ(io::ReadString(stream), "") << c.what;
        // After damage, the stream is at its end, so the next ReadString also yields "".
        EXPECT_TRUE(stream->Eof()) << c.what;
        EXPECT_EQ(io::ReadString(stream), "") << c.what;

        std::string text = "old";
        // The checked overload reports the failure and clears the old text.
        EXPECT_FALSE(io::ReadString(Over(c.bytes), text)) << c.what;
        EXPECT_EQ(text, "") << c.what;
    }
}

TEST_F(StreamFunctionsTest, CheckedReadsTellAWholeValueFromAMissingOne)
{
    Bytes bytes;
    AppendString(bytes, "");
    AppendInt32(bytes, -7);
    bytes.push_back(1);
    const auto stream = Over(bytes);
    std::string text = "old";
    std::int32_t number = 5;
    // An empty string is a whole value, so the read returns true. Only a missing value returns
    // false.
    EXPECT_TRUE(io::ReadString(stream, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(io::ReadInt32(stream, number));
    EXPECT_EQ(number, -7);
    // One byte is left, too few for an int32, so the read fails and sets the number to 0.
    EXPECT_FALSE(io::ReadInt32(stream, number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(stream->Eof());
}

TEST_F(StreamFunctionsTest, WritersSkipAStreamThatIsNotOpen)
{
    // The path lies under a folder that does not exist, so the file never opens. The test only
    // requires the writers to return.
    const core::ptr<io::IStream> closed(new io::File(m_folder.Base() + "no/such/dir", 2));
    ASSERT_FALSE(closed->IsOpen());
    io::WriteInt32(closed, 7);
    io::WriteFloat(closed, 1.0f);
    io::WriteString(closed, "xyz");
}

TEST_F(StreamFunctionsTest, BytesLeftCountsFromThePosition)
{
    const Bytes bytes(10);
    const auto stream = Over(bytes);
    // BytesLeft is the size minus the position: 10 - 7 = 3, and 0 at the end.
    EXPECT_EQ(io::BytesLeft(stream), 10u);
    stream->Seek(7);
    EXPECT_EQ(io::BytesLeft(stream), 3u);
    stream->Seek(10);
    EXPECT_EQ(io::BytesLeft(stream), 0u);
}

TEST_F(StreamFunctionsTest, TextIsTheRestOfTheStreamUpToItsFirstZeroByte)
{
    struct Case
    {
        std::string bytes;
        std::uint32_t position;
        std::string text;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"a.png\r\nb.ogg", 0, "a.png\r\nb.ogg"},
        {"skip:kept", 5, "kept"},
        {std::string("before\0after", 12), 0, "before"},
        {std::string("\0hidden", 7), 0, ""},
    };
    for (const Case& c : cases)
    {
        const Bytes bytes(c.bytes.begin(), c.bytes.end());
        const auto stream = Over(bytes);
        // ReadText starts at the current position. At position 5, "skip:" is passed over.
        stream->Seek(c.position);
        EXPECT_EQ(io::ReadText(stream), c.text) << c.bytes;
    }
}

} // namespace
