/*
 * Tests for io::ProxyStream, a read-only window of a given offset and size on an inner stream that
 * it holds by shared pointer. The window keeps no position of its own: Seek moves the inner
 * stream, and Tell is the inner position minus the offset. As a result, windows on one inner
 * stream disturb each other, and reads stop at the window's end or read nothing when the inner
 * position lies outside it.
 */
#include "vyr/io/ProxyStream.h"

#include "vyr/io/MemoryStream.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace
{

class ProxyStreamTest : public testing::Test
{
protected:
    // Each byte holds its own index, so a byte that is read equals its absolute position in the
    // inner stream.
    ProxyStreamTest() { std::iota(m_bytes.begin(), m_bytes.end(), 0); }

    std::vector<std::uint8_t> m_bytes = std::vector<std::uint8_t>(200);
    core::ptr<io::IStream> m_inner{new io::MemoryStream(m_bytes.data(), 200)};
    // Window covering inner positions 100..149.
    io::ProxyStream m_window{m_inner, 100, 50, "entry"};
};

TEST_F(ProxyStreamTest, DescribesItsWindow)
{
    EXPECT_TRUE(m_window.IsOpen());
    EXPECT_TRUE(m_window.CanRead());
    EXPECT_FALSE(m_window.CanWrite());
    EXPECT_EQ(m_window.Size(), 50u);
    EXPECT_EQ(m_window.Name(), "entry");
}

TEST_F(ProxyStreamTest, PositionIsTheInnerPositionLessTheOffset)
{
    EXPECT_EQ(m_window.Seek(10), 10u);
    EXPECT_EQ(m_inner->Tell(), 110u);
    std::uint8_t byte = 0;
    m_window.Read(&byte, 1);
    EXPECT_EQ(byte, 110);

    // Inner position 150 is the window's end, even though the inner stream has 50 bytes left.
    m_inner->Seek(150);
    EXPECT_EQ(m_window.Tell(), 50u);
    EXPECT_TRUE(m_window.Eof());
    EXPECT_FALSE(m_inner->Eof());
}

TEST_F(ProxyStreamTest, ReadNeverLeavesTheWindow)
{
    m_window.Seek(40);
    std::vector<std::uint8_t> buffer(30);
    // 40 + 30 would overrun the 50-byte window, so only the 10 bytes 140..149 are read.
    EXPECT_EQ(m_window.Read(buffer.data(), 30), 10u);
    EXPECT_EQ(buffer[9], 149);
    EXPECT_EQ(m_window.Read(buffer.data(), 30), 0u);

    // A position moved before the window by another user reads nothing either.
    m_inner->Seek(20);
    EXPECT_EQ(m_window.Read(buffer.data(), 30), 0u);
    EXPECT_TRUE(m_window.Eof());
}

TEST_F(ProxyStreamTest, WindowsOnOneStreamShareItsPosition)
{
    io::ProxyStream other(m_inner, 0, 100, "other");
    m_window.Seek(0);
    other.Seek(5);
    // Inner position 5 lies before offset 100. The unsigned Tell wraps round, and the window reads
    // nothing until it is sought again.
    EXPECT_EQ(m_window.Tell(), static_cast<std::uint32_t>(5 - 100));
    std::uint8_t byte = 0;
    EXPECT_EQ(m_window.Read(&byte, 1), 0u);
    m_window.Seek(0);
    EXPECT_EQ(m_window.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 100);
}

TEST(ProxyStreamWithoutInnerTest, IsClosedAndAtItsEnd)
{
    io::ProxyStream window(core::ptr<io::IStream>(), 0, 10, "none");
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.CanRead());
    EXPECT_TRUE(window.Eof());
}

TEST(ProxyStreamLifetimeTest, KeepsItsInnerStreamAlive)
{
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    core::ptr<io::IStream> inner(new io::MemoryStream(bytes, 4));
    io::ProxyStream window(inner, 1, 2, "w");
    // Dropping the test's pointer leaves the window's reference, so the inner stream can still be
    // read.
    inner.Reset();
    window.Seek(0);
    std::uint8_t read[2] = {};
    EXPECT_EQ(window.Read(read, 2), 2u);
    EXPECT_EQ(read[0], 2);
    EXPECT_EQ(read[1], 3);
}

} // namespace
