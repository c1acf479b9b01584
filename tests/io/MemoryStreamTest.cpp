/*
 * Checks io::MemoryStream, a read-only stream over a caller's buffer, using a fixture that holds
 * the bytes 0 to 9.
 */
#include "vyr/io/MemoryStream.h"

#include <array>
#include <gtest/gtest.h>
#include <numeric>

namespace
{

class MemoryStreamTest : public testing::Test
{
protected:
    MemoryStreamTest() { std::iota(m_bytes.begin(), m_bytes.end(), 0); }

    // Declared before m_stream, so the array exists when the stream takes its address; the stream
    // only borrows it.
    std::array<std::uint8_t, 10> m_bytes{};
    io::MemoryStream m_stream{m_bytes.data(), 10};
};

TEST_F(MemoryStreamTest, IsAReadOnlyOpenStreamAtTheStart)
{
    EXPECT_TRUE(m_stream.IsOpen());
    EXPECT_TRUE(m_stream.CanRead());
    EXPECT_FALSE(m_stream.CanWrite());
    EXPECT_EQ(m_stream.Size(), 10u);
    EXPECT_EQ(m_stream.Tell(), 0u);
    EXPECT_FALSE(m_stream.Eof());
    EXPECT_EQ(m_stream.Name(), "");
}

TEST_F(MemoryStreamTest, ReadStopsAtTheEnd)
{
    m_stream.Seek(6);
    std::array<std::uint8_t, 8> buffer{};
    // From position 6, only 4 of the 8 requested bytes exist: buffer gets 6 to 9, buffer[4] keeps
    // its 0, and the position stops at 10.
    EXPECT_EQ(m_stream.Read(buffer.data(), 8), 4u);
    EXPECT_EQ(buffer[0], 6);
    EXPECT_EQ(buffer[3], 9);
    EXPECT_EQ(buffer[4], 0);
    EXPECT_EQ(m_stream.Tell(), 10u);
    EXPECT_TRUE(m_stream.Eof());
    EXPECT_EQ(m_stream.Read(buffer.data(), 8), 0u);
}

TEST_F(MemoryStreamTest, SeekPastTheEndStopsAtTheEnd)
{
    // Seek clamps to the size and returns where it ended up; seeking back afterwards still works.
    EXPECT_EQ(m_stream.Seek(20), 10u);
    EXPECT_TRUE(m_stream.Eof());
    EXPECT_EQ(m_stream.Seek(3), 3u);
}

TEST_F(MemoryStreamTest, WriteLeavesTheBorrowedBytesAlone)
{
    const std::uint8_t other = 0xEE;
    // Write is accepted but changes neither the bytes nor the position.
    m_stream.Write(&other, 1);
    EXPECT_EQ(m_bytes[0], 0);
    EXPECT_EQ(m_stream.Tell(), 0u);
}

} // namespace
