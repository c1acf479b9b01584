#include "port/win32/Icon.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace
{

const std::string kIconPath = VYR_TEST_DATA_DIR "/platform/icon.ico";

std::vector<std::uint8_t> ReadFixture()
{
    std::ifstream file(kIconPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Pixel(const port::win32::IconImage& image, int x, int y)
{
    const auto at = image.pixels.begin() + (y * image.width + x) * 4;
    return {at, at + 4};
}

// The fixture holds a 48-pixel bitmap entry, a 16-pixel PNG and a 32-pixel PNG
// whose top-left pixel is green and the rest half-transparent blue.
TEST(Icon, TheLargestPngEntryIsDecoded)
{
    const port::win32::IconImage image = port::win32::LoadIcon(kIconPath);
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    ASSERT_EQ(image.pixels.size(), 32u * 32u * 4u);
    EXPECT_EQ(Pixel(image, 0, 0), (std::vector<std::uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(image, 31, 31), (std::vector<std::uint8_t>{0, 0, 255, 128}));
}

TEST(Icon, BrokenFilesGiveNoPicture)
{
    const std::vector<std::uint8_t> good = ReadFixture();
    ASSERT_GT(good.size(), 100u);

    std::vector<std::vector<std::uint8_t>> broken;
    broken.push_back({});
    broken.push_back({0, 0, 1});                                                  // cut header
    broken.push_back(std::vector<std::uint8_t>(good.begin(), good.begin() + 40)); // cut table
    std::vector<std::uint8_t> cursorType = good;
    cursorType[2] = 2; // a cursor file, not an icon
    broken.push_back(cursorType);
    std::vector<std::uint8_t> farOffsets = good;
    for (int entry = 0; entry < 3; ++entry)
    {
        farOffsets[6 + entry * 16 + 15] = 0x7f; // offsets far beyond the end
    }
    broken.push_back(farOffsets);
    std::vector<std::uint8_t> hugeSizes = good;
    for (int entry = 0; entry < 3; ++entry)
    {
        hugeSizes[6 + entry * 16 + 11] = 0xff; // sizes that wrap around with the offset
    }
    broken.push_back(hugeSizes);
    std::vector<std::uint8_t> manyEntries = good;
    manyEntries[4] = 0xff; // more entries than the table holds
    manyEntries[5] = 0xff;

    for (std::size_t i = 0; i < broken.size(); ++i)
    {
        const port::win32::IconImage image =
            port::win32::DecodeIcon(broken[i].data(), broken[i].size());
        EXPECT_TRUE(image.pixels.empty()) << "case " << i;
        EXPECT_EQ(image.width, 0) << "case " << i;
    }
    // The table's own entries still decode when the count claims more.
    EXPECT_EQ(port::win32::DecodeIcon(manyEntries.data(), manyEntries.size()).width, 32);
}

// The larger PNG is the last entry; when it cannot be read the 16-pixel one is used.
TEST(Icon, AnUnreadableEntryIsPassedOver)
{
    const std::vector<std::uint8_t> good = ReadFixture();
    const std::size_t largeOffset = good[6 + 2 * 16 + 12] | good[6 + 2 * 16 + 13] << 8;
    std::vector<std::uint8_t> damaged = good;
    for (std::size_t i = largeOffset + 40; i < largeOffset + 60; ++i)
    {
        damaged[i] ^= 0x5a;
    }
    const std::vector<std::uint8_t> cut(good.begin(), good.end() - 20);

    for (const std::vector<std::uint8_t>& bytes : {damaged, cut})
    {
        const port::win32::IconImage image = port::win32::DecodeIcon(bytes.data(), bytes.size());
        EXPECT_EQ(image.width, 16);
        ASSERT_EQ(image.pixels.size(), 16u * 16u * 4u);
        EXPECT_EQ(Pixel(image, 5, 5), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    }
}

TEST(Icon, AMissingFileGivesNoPicture)
{
    EXPECT_TRUE(port::win32::LoadIcon(VYR_TEST_DATA_DIR "/platform/missing.ico").pixels.empty());
}

} // namespace
