/*
 * Tests the region allocator of `BaseTexture` through `Page`, whose upload does nothing.
 * `Allocate` returns a region with its rectangle, or null when nothing fits. Regions are kept one
 * pixel apart, and the lowest top wins before the leftmost left. `ReleaseUnusedRegions` frees
 * regions by their `useCount`, and fixed-seed random runs check that regions never overlap and
 * never leave the page.
 */
#include "vyr/render/BaseTexture.h"

#include "vyr/render/Image.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace render
{
namespace
{

class Page : public BaseTexture
{
public:
    using BaseTexture::BaseTexture;
    void Upload(const Region&, const Image&) override {}
};

math::Rect At(float left, float top, float width, float height)
{
    return {left, top, left + width, top + height};
}

math::Rect Place(Page& page, std::uint32_t width, std::uint32_t height)
{
    const BaseTexture::Region* region = page.Allocate(width, height);
    // A failed allocation turns into the rectangle -1,-1,-1,-1, so it can be compared like any
    // other case.
    return region ? region->rect : math::Rect(-1, -1, -1, -1);
}

TEST(BaseTextureTest, PlacesRegionsHighThenLeftWithAGapBetween)
{
    const math::Rect none(-1, -1, -1, -1);
    const struct
    {
        const char* name;
        std::uint32_t pageSize;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> requests;
        math::Rect last;
    } cases[] = {
        {"first at the origin", 1024, {{12, 14}}, At(0, 0, 12, 14)},
        {"beside a touching neighbour", 1024, {{8, 8}, {8, 8}}, At(9, 0, 8, 8)},
        {"next row slides up to the gap", 64, {{60, 10}, {10, 10}}, At(0, 11, 10, 10)},
        {"slides up, then left", 64, {{20, 20}, {40, 8}, {10, 10}}, At(21, 9, 10, 10)},
        {"two halves side by side", 1024, {{511, 511}, {511, 511}}, At(512, 0, 511, 511)},
        {"no room for the gap", 1024, {{512, 512}, {512, 512}}, none},
        {"exactly the page", 1024, {{1024, 1024}}, At(0, 0, 1024, 1024)},
        {"wider than the page", 1024, {{1025, 12}}, none},
    };
    for (const auto& c : cases)
    {
        Page page(c.pageSize);
        math::Rect last;
        for (const auto& [width, height] : c.requests)
        {
            last = Place(page, width, height);
        }
        EXPECT_EQ(last, c.last) << c.name;
    }
}

TEST(BaseTextureTest, RemembersTheSizeOfAFailedSearchUntilARegionIsReleased)
{
    Page page(64);
    ASSERT_NE(page.Allocate(60, 60), nullptr);
    // There is no room beside the 60 by 60 region, since 61 plus 10 is 71, and none below it,
    // since 61 plus 20 is 81.
    EXPECT_EQ(page.Allocate(10, 20), nullptr);
    // Anything smaller in one dimension is searched again.
    BaseTexture::Region* narrow = page.Allocate(3, 30);
    ASSERT_NE(narrow, nullptr);
    // 3 wide fits in the strip from 61 to 64 beside the first region.
    EXPECT_EQ(narrow->rect, At(61, 0, 3, 30));

    // Released room takes what failed before, up to the whole page.
    narrow->useCount = 1;
    page.ReleaseUnusedRegions();
    // The 10 by 20 request, refused before, now succeeds at the origin.
    EXPECT_EQ(Place(page, 10, 20), At(0, 0, 10, 20));
    narrow->useCount = 0;
    page.ReleaseUnusedRegions();
    EXPECT_TRUE(page.IsEmpty());
    EXPECT_EQ(Place(page, 64, 64), At(0, 0, 64, 64));
}

TEST(BaseTextureTest, ReleasesOnlyUnusedRegions)
{
    Page page(1024);
    std::vector<BaseTexture::Region*> regions;
    for (int i = 0; i < 4; ++i)
    {
        regions.push_back(page.Allocate(30, 30));
    }
    regions[0]->useCount = 1;
    // A negative count counts as unused. The place this region held at 31 is handed out again
    // below.
    regions[1]->useCount = -1;
    regions[3]->useCount = 2;
    page.ReleaseUnusedRegions();

    EXPECT_TRUE(page.Contains(regions[0]));
    EXPECT_TRUE(page.Contains(regions[3]));
    EXPECT_FALSE(page.Contains(nullptr));
    // 30 wide regions with gaps sit at 0, 31, 62 and 93. The kept one at 93 does not move.
    EXPECT_EQ(regions[3]->rect, At(93, 0, 30, 30));
    // The freed place is found again.
    EXPECT_EQ(Place(page, 30, 30), At(31, 0, 30, 30));
}

// Every rectangle inside the page, and at least one pixel apart from the others.
void ExpectApartInsideThePage(const std::vector<math::Rect>& placed, float width, float height)
{
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        const math::Rect& a = placed[i];
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= width && a.bottom <= height) << i;
        for (std::size_t j = 0; j < i; ++j)
        {
            const math::Rect& b = placed[j];
            // The comparisons are strict, so at least one empty pixel must lie between rectangles.
            // For example, an 8-wide region ending at 8 and the next starting at 9 pass, and one
            // starting at 8 fails.
            const bool apart =
                a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(BaseTextureTest, RandomRequestsNeverOverlapOrLeaveThePage)
{
    // A fixed seed makes the sequence, and any failure, repeatable.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> side(1, 200);
    Page page(1024);
    std::vector<math::Rect> placed;
    for (int i = 0; i < 300; ++i)
    {
        if (const BaseTexture::Region* region = page.Allocate(side(random), side(random)))
        {
            placed.push_back(region->rect);
        }
    }
    // More than 20 placements are required, so the overlap check has enough regions to compare.
    ASSERT_GT(placed.size(), 20u);
    ExpectApartInsideThePage(placed, 1024, 1024);
}

TEST(BaseTextureTest, PlacesBetweenReleasesWithoutOverlapOnAPageOfAnySize)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<std::uint32_t> side(1, 90);
    std::bernoulli_distribution release(0.3);
    // Uses a page that is not square, 300 wide by 700 high.
    Page page(300, 700);
    std::vector<BaseTexture::Region*> live;
    int placedAfterARelease = 0;
    for (int round = 0; round < 40; ++round)
    {
        for (int i = 0; i < 10; ++i)
        {
            if (BaseTexture::Region* region = page.Allocate(side(random), side(random)))
            {
                region->useCount = 1;
                live.push_back(region);
                // Counts only regions placed after at least one release round, so the test proves
                // that freed room is reused.
                placedAfterARelease += round > 0 ? 1 : 0;
            }
        }
        for (BaseTexture::Region* region : live)
        {
            // About 30 per cent of the live regions are marked unused each round.
            region->useCount = release(random) ? 0 : 1;
        }
        // Regions about to be released are dropped from `live` first, so it holds only regions the
        // page still keeps.
        std::erase_if(live,
                      [](const BaseTexture::Region* region) { return region->useCount == 0; });
        page.ReleaseUnusedRegions();
    }
    EXPECT_GT(placedAfterARelease, 100);
    std::vector<math::Rect> rects;
    for (const BaseTexture::Region* region : live)
    {
        ASSERT_TRUE(page.Contains(region));
        rects.push_back(region->rect);
    }
    ExpectApartInsideThePage(rects, 300, 700);
}

} // namespace
} // namespace render
