#pragma once

#include "vyr/math/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace render
{

class Image;

// A square texture page that hands out rectangles to pictures. Regions never
// move; neighbouring regions always keep at least one empty pixel row or
// column between them.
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
    virtual ~BaseTexture();

    BaseTexture(const BaseTexture&) = delete;
    BaseTexture& operator=(const BaseTexture&) = delete;

    std::uint32_t GetSize() const { return m_size; }

    // A new unused region of that size, placed as high and then as far left as
    // it goes, or null when the page has no room. After a failed search every
    // request at least as wide and as tall fails at once.
    Region* Allocate(std::uint32_t width, std::uint32_t height);

    // Deletes the regions whose use count dropped to 0 or below.
    void ReleaseUnusedRegions();

    bool Contains(const Region* region) const;
    bool IsEmpty() const { return m_regions.empty(); }

    // Copies the image's pixels into the region, which has the image's size.
    virtual void Upload(const Region& region, const Image& image) = 0;

private:
    bool IsFree(const math::Rect& candidate) const;
    // The first region that the candidate overlaps, edges touching included.
    const Region* FindOverlap(const math::Rect& candidate) const;
    bool Search(std::uint32_t width, std::uint32_t height, math::Rect& place) const;

    std::uint32_t m_size;
    std::vector<std::unique_ptr<Region>> m_regions;
    std::uint32_t m_failWidth;
    std::uint32_t m_failHeight;
};

} // namespace render
