/*
 * Tests TexturePageList, which places pictures on shared pages and returns proxy textures that
 * each name one region of a page. Pictures come either from encoded bytes in a memory stream
 * (LoadTexture) or from an Image size (CreatePageTexture). Each test checks region rectangles,
 * page counts, log lines and text printed to stdout. A loaded picture gets one pixel of border on
 * each side, and regions are placed with a one-pixel gap after each. A region is freed when its
 * last proxy goes, but an emptied page stays listed until ReleaseUnusedPages.
 */
#include "vyr/render/TexturePageList.h"

#include "tests/render/FakeDevice.h"
#include "tests/render/TextureTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/render/BaseTextureD3D8.h"
#include "vyr/render/ProxyTexture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace render
{
namespace
{

using test_pictures::Bytes;
using ::testing::ElementsAre;

// Gives the page region behind a texture; the reference dynamic_cast throws std::bad_cast if the
// texture is not a ProxyTexture, which fails the test.
const BaseTexture::Region& RegionOf(const std::unique_ptr<ITexture>& texture)
{
    return *dynamic_cast<const ProxyTexture&>(*texture).GetRegion();
}

class TexturePageListTest : public ::testing::Test
{
protected:
    // Feeds the encoded bytes to the page list the way a file stream would be fed.
    std::unique_ptr<ITexture> Load(const Bytes& file)
    {
        io::MemoryStream* stream = new io::MemoryStream(file.data(), std::uint32_t(file.size()));
        return m_pages.LoadTexture(core::ptr<io::IStream>(stream));
    }

    testsupport::LogCapture m_log;
    // Built with a null device. The tests on device texture sizes and refusals build their own
    // list on a FakeDevice.
    TexturePageList m_pages{nullptr};
};

TEST_F(TexturePageListTest, LoadsAPictureWithItsBorderAtTheOrigin)
{
    const auto texture = Load(test_pictures::EncodeSolidPng(20, 10, 0xFFFFFFFF));
    ASSERT_NE(texture, nullptr);
    // The border adds two pixels to each side length, so a 20 x 10 picture takes 0..22 by 0..12.
    EXPECT_EQ(RegionOf(texture).rect, math::Rect(0, 0, 22, 12));
    EXPECT_EQ(m_pages.GetPageCount(), 1u);
    EXPECT_THAT(m_log.Lines(), ElementsAre("seems like texture file"));
}

TEST_F(TexturePageListTest, APictureOf1022PixelsFillsAPageWithItsBorder)
{
    const auto texture = Load(test_pictures::EncodeSolidPng(1022, 1022, 0xFFFFFFFF));
    ASSERT_NE(texture, nullptr);
    // 1022 plus two border pixels is exactly the 1024 page side.
    EXPECT_EQ(RegionOf(texture).rect, math::Rect(0, 0, 1024, 1024));
    EXPECT_EQ(m_pages.GetPageCount(), 1u);
}

TEST_F(TexturePageListTest, StreamsWithoutAPictureGiveNoTexture)
{
    // Both an empty pointer and one holding null are refused before anything is logged.
    EXPECT_EQ(m_pages.LoadTexture(core::ptr<io::IStream>()), nullptr);
    EXPECT_EQ(m_pages.LoadTexture(core::ptr<io::IStream>(nullptr)), nullptr);
    EXPECT_THAT(m_log.Lines(), ElementsAre());

    ::testing::internal::CaptureStdout();
    // Bytes that are neither PNG nor JPEG are logged as not a texture file and give no texture.
    EXPECT_EQ(Load({'n', 'o', 'n', 'e'}), nullptr);
    // 1023 pixels and the border do not fit a page: rejected before decoding.
    EXPECT_EQ(Load(test_pictures::EncodeSolidPng(1023, 10, 0)), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "not png or jpg image\nError: D3DXCreateTextureFromFileInMemoryEx\n");
    EXPECT_THAT(m_log.Lines(), ElementsAre("not texture file", "not texture file"));
    // A failed load leaves no page behind.
    EXPECT_EQ(m_pages.GetPageCount(), 0u);
}

TEST_F(TexturePageListTest, PicturesGoToTheFirstPageWithRoom)
{
    const Image half(511, 511);
    const auto a = m_pages.CreatePageTexture(half);
    const auto b = m_pages.CreatePageTexture(Image(1024, 1024));
    const auto c = m_pages.CreatePageTexture(half);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(m_pages.GetPageCount(), 2u);
    // a takes 0..511, and one pixel is left free after it, so c starts at 512 on the first page; b
    // is a whole page and took page 1.
    EXPECT_EQ(RegionOf(c).rect, math::Rect(512, 0, 1023, 511));
    EXPECT_TRUE(m_pages.GetPage(0)->Contains(&RegionOf(c)));
    EXPECT_TRUE(m_pages.GetPage(1)->Contains(&RegionOf(b)));
}

TEST_F(TexturePageListTest, AnImageLargerThanAPageLeavesAnEmptyPage)
{
    // The oversized image fails, but the page made for it stays listed until ReleaseUnusedPages,
    // which reports the count left after removing it.
    EXPECT_EQ(m_pages.CreatePageTexture(Image(1025, 12)), nullptr);
    EXPECT_EQ(m_pages.GetPageCount(), 1u);
    ::testing::internal::CaptureStdout();
    m_pages.ReleaseUnusedPages();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "removing base texture. 0 textures currently allocated\n");
}

TEST_F(TexturePageListTest, ReleasesEveryPageLeftEmpty)
{
    // Each 1022 x 1022 image leaves no room for another beside or below it, so three pages are
    // made.
    const Image full(1022, 1022);
    auto first = m_pages.CreatePageTexture(full);
    auto second = m_pages.CreatePageTexture(full);
    auto third = m_pages.CreatePageTexture(full);
    ASSERT_EQ(m_pages.GetPageCount(), 3u);
    BaseTextureD3D8* kept = m_pages.GetPage(1);

    // The last proxy of a region frees the region; the page waits.
    first.reset();
    third.reset();
    EXPECT_TRUE(m_pages.GetPage(0)->IsEmpty());
    EXPECT_EQ(m_pages.GetPageCount(), 3u);

    ::testing::internal::CaptureStdout();
    // Pages 0 and 2 are removed in order, and each message gives the count that remains. The
    // middle page then becomes index 0.
    m_pages.ReleaseUnusedPages();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "removing base texture. 2 textures currently allocated\n"
              "removing base texture. 1 textures currently allocated\n");
    ASSERT_EQ(m_pages.GetPageCount(), 1u);
    EXPECT_EQ(m_pages.GetPage(0), kept);
}

// Each new set of pictures is loaded while the last one is still shown: the
// pages the last set emptied take the next one.
TEST_F(TexturePageListTest, PagesEmptiedWhileFlippingTakeTheNextPictures)
{
    // 802 x 602 is over half a page, so each such picture gets a page of its own; four 500 x 500
    // images share one full page.
    const struct
    {
        std::uint32_t width;
        std::uint32_t height;
        std::size_t shownAtOnce;
    } cases[] = {
        {802, 602, 1},
        {500, 500, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TexturePageList pages(nullptr);
        std::vector<std::unique_ptr<ITexture>> shown;
        for (int flip = 0; flip < 7; ++flip)
        {
            std::vector<std::unique_ptr<ITexture>> next;
            for (std::size_t i = 0; i < c.shownAtOnce; ++i)
            {
                next.push_back(pages.CreatePageTexture(Image(c.width, c.height)));
                ASSERT_NE(next.back(), nullptr) << flip;
            }
            // The old set is dropped only after the new one is placed, so two sets are alive at
            // once. Dropping a set frees its regions, and its page takes the flip after.
            shown = std::move(next);
        }
        // ReleaseUnusedPages is never called: emptied pages are reused in place, so the count
        // stays at 2 across seven flips.
        EXPECT_EQ(pages.GetPageCount(), 2u);
    }
}

TEST_F(TexturePageListTest, RegionsStayWhileAnyProxyNamesThem)
{
    auto texture = m_pages.CreatePageTexture(Image(10, 10));
    ProxyTexture* proxy = dynamic_cast<ProxyTexture*>(texture.get());
    ASSERT_NE(proxy, nullptr);
    // Allocate hands out a region with no users; each ProxyTexture made on it adds one to
    // useCount.
    BaseTexture::Region* region = m_pages.GetPage(0)->Allocate(4, 4);
    auto second = std::make_unique<ProxyTexture>(proxy->GetPage(), region);
    auto sharing = std::make_unique<ProxyTexture>(proxy->GetPage(), region);
    EXPECT_EQ(region->useCount, 2);
    second.reset();
    EXPECT_TRUE(m_pages.GetPage(0)->Contains(region));
    sharing.reset();
    EXPECT_FALSE(m_pages.GetPage(0)->Contains(region));
    // The page still holds the region of texture, made at the start, so it is not empty.
    EXPECT_FALSE(m_pages.GetPage(0)->IsEmpty());
}

TEST_F(TexturePageListTest, MapsPictureCoordinatesInsideTheBorder)
{
    const auto texture = m_pages.CreatePageTexture(Image(10, 10));
    const auto beside = m_pages.CreatePageTexture(Image(34, 18));
    ASSERT_EQ(RegionOf(beside).rect, math::Rect(11, 0, 45, 18));
    const float unit = 1.0f / 1024;

    // The 10 x 10 region at 0..10 maps its picture to 1..9 inside the border, by u = (left + 1 + x
    // * (width - 2)) / 1024. So x = 1 gives (0 + 1 + 8) / 1024.
    EXPECT_EQ(texture->MapUV(0, 0), math::Point(unit, unit));
    EXPECT_EQ(texture->MapUV(1, 1), math::Point(9 * unit, 9 * unit));
    // For beside at 11..45 by 0..18, u = (11 + 1 + 0.5 * 32) / 1024 = 28 / 1024 and v = (0 + 1 +
    // 0.25 * 16) / 1024 = 5 / 1024.
    EXPECT_EQ(beside->MapUV(0.5f, 0.25f), math::Point(28 * unit, 5 * unit));
    EXPECT_EQ(beside->MapRect(math::Rect(0, 0, 1, 1)),
              math::Rect(12 * unit, unit, 44 * unit, 17 * unit));
    EXPECT_EQ(texture->GetScaleU(), 1.0f);
    // A page texture reports no width, height or byte size of its own.
    EXPECT_EQ(texture->GetWidth() + texture->GetHeight() + texture->GetByteSize(), 0u);
}

TEST_F(TexturePageListTest, LargePicturesGetAPageOfTheirOwnSize)
{
    render::testing::FakeDevice device;
    TexturePageList pages(&device);
    // Pictures smaller than half a page share a page of full size; a larger one
    // goes on a page with room, else on a page of its own size.
    const auto left = pages.CreatePageTexture(Image(500, 500));
    const auto right = pages.CreatePageTexture(Image(500, 500));
    const auto wide = pages.CreatePageTexture(Image(802, 602));
    const auto tall = pages.CreatePageTexture(Image(30, 1000));
    const auto below = pages.CreatePageTexture(Image(1020, 510));
    ASSERT_TRUE(left && right && wide && tall && below);
    // Page 0 holds left, right and below. wide and tall find no room on page 0, so they get pages
    // of exactly their size, in that order.
    const std::vector<std::pair<int, int>> sizes = {{1024, 1024}, {802, 602}, {30, 1000}};
    ASSERT_EQ(pages.GetPageCount(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i)
    {
        const port::d3d8::Texture* texture = pages.GetPage(i)->GetDeviceTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(std::make_pair(texture->GetWidth(), texture->GetHeight()), sizes[i]) << i;
    }
    EXPECT_TRUE(pages.GetPage(0)->Contains(&RegionOf(below)));
    // Coordinates map inside the border on the page's own size.
    const struct
    {
        const ITexture& texture;
        math::Point picture;
        math::Point page;
    } mappings[] = {
        {*wide, {0, 0}, {1.0f / 802, 1.0f / 602}},
        {*wide, {1, 1}, {801.0f / 802, 601.0f / 602}},
        {*tall, {1, 0.5f}, {29.0f / 30, 500.0f / 1000}},
    };
    for (const auto& m : mappings)
    {
        // The side of the picture's own page is the divisor. For tall, (1 + 1 * 28) / 30 = 29 / 30
        // across and (1 + 0.5 * 998) / 1000 = 500 / 1000 down.
        const math::Point mapped = m.texture.MapUV(m.picture.x, m.picture.y);
        EXPECT_FLOAT_EQ(mapped.x, m.page.x);
        EXPECT_FLOAT_EQ(mapped.y, m.page.y);
    }
}

TEST_F(TexturePageListTest, APageWithoutItsDeviceTextureIsNotKept)
{
    render::testing::FakeDevice device;
    TexturePageList pages(&device);
    // While the device refuses textures, a new page cannot get its device texture. Both calls then
    // fail, the page is dropped, and the log names the stream or the image size.
    device.refuseTextures = true;
    const Bytes file = test_pictures::EncodeSolidPng(20, 10, 0xFFFFFFFF);
    io::MemoryStream* stream = new io::MemoryStream(file.data(), std::uint32_t(file.size()));
    // The failure message quotes this stream name.
    stream->SetName("data/gfx/balls/red.png");
    EXPECT_EQ(pages.LoadTexture(core::ptr<io::IStream>(stream)), nullptr);
    EXPECT_EQ(pages.CreatePageTexture(Image(8, 8)), nullptr);
    EXPECT_EQ(pages.GetPageCount(), 0u);
    EXPECT_THAT(m_log.Lines(), ElementsAre("seems like texture file",
                                           "Can't create a texture page for data/gfx/balls/red.png",
                                           "Can't create a texture page for a 8 x 8 image"));

    // Once the device makes textures again, the next picture gets a page.
    device.refuseTextures = false;
    // A page is made afresh here, since none was kept from the failures.
    const auto texture = pages.CreatePageTexture(Image(8, 8));
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(pages.GetPageCount(), 1u);
    EXPECT_NE(pages.GetPage(0)->GetDeviceTexture(), nullptr);
}

} // namespace
} // namespace render
