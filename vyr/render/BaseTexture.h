#pragma once

#include "vyr/math/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace render
{

class Image;

// A texture page that hands out rectangles to pictures. Regions never move;
// neighbouring regions always keep at least one empty pixel row or column
// between them.
class BaseTexture
{
public:
    // A rectangle in page pixels (right and bottom exclusive) and the number
    // of textures that name it.
    struct Region
    {
        math::Rect rect;
        std::int32_t useCount = 0;
    };

    explicit BaseTexture(std::uint32_t size);
    BaseTexture(std::uint32_t width, std::uint32_t height);
    virtual ~BaseTexture();

    BaseTexture(const BaseTexture&) = delete;
    BaseTexture& operator=(const BaseTexture&) = delete;

    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }

    // A new unused region of that size, or null when the page has no room.
    // The region goes as high as it can, and then as far left: on top of the
    // lowest edge that the regions above leave over its columns, so a place
    // under another region is not found again until that region is released.
    // After a failed search every request at least as wide and as tall fails
    // at once, until a region is released. Costs at most the number of
    // regions of the page.
    Region* Allocate(std::uint32_t width, std::uint32_t height);

    // Deletes the regions whose use count dropped to 0 or below.
    void ReleaseUnusedRegions();

    bool Contains(const Region* region) const;
    bool IsEmpty() const { return m_regions.empty(); }

    // Copies the image's pixels into the region, which has the image's size.
    virtual void Upload(const Region& region, const Image& image) = 0;

private:
    // From its x to the next step's, the columns are taken above y.
    struct Step
    {
        std::uint32_t x;
        std::uint32_t y;
    };

    bool FindPlace(std::uint32_t width, std::uint32_t height, math::Rect& place);
    void Cover(const math::Rect& rect);
    void RebuildOutline();

    std::uint32_t m_width;
    std::uint32_t m_height;
    std::vector<std::unique_ptr<Region>> m_regions;
    // The lower edge of what the regions take, with the gap below and right of each.
    std::vector<Step> m_outline;
    bool m_outlineStale = false;
    // Scratch space of FindPlace and Cover, kept to spare allocations.
    std::vector<std::size_t> m_highest;
    std::vector<Step> m_raised;
    std::uint32_t m_failWidth;
    std::uint32_t m_failHeight;
};

} // namespace render
