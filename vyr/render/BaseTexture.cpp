#include "vyr/render/BaseTexture.h"

#include <algorithm>

namespace render
{
namespace
{

constexpr std::uint32_t kRowStep = 16;
constexpr std::uint32_t kColumnStep = 8;

// Closed intervals: rectangles that only touch overlap.
bool Overlaps(const math::Rect& a, const math::Rect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

math::Rect Moved(const math::Rect& rect, float dx, float dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

} // namespace

BaseTexture::BaseTexture(std::uint32_t size) : m_size(size), m_failWidth(size), m_failHeight(size)
{
}

BaseTexture::~BaseTexture() = default;

BaseTexture::Region* BaseTexture::Allocate(std::uint32_t width, std::uint32_t height)
{
    if (width > m_size || height > m_size || (width > m_failWidth && height > m_failHeight))
    {
        return nullptr;
    }
    math::Rect place;
    if (!Search(width, height, place))
    {
        m_failWidth = width - 1;
        m_failHeight = height - 1;
        return nullptr;
    }
    while (place.top > 0 && IsFree(Moved(place, 0, -1)))
    {
        place = Moved(place, 0, -1);
    }
    while (place.left > 0 && IsFree(Moved(place, -1, 0)))
    {
        place = Moved(place, -1, 0);
    }
    m_regions.push_back(std::make_unique<Region>(Region{place, 0}));
    return m_regions.back().get();
}

void BaseTexture::ReleaseUnusedRegions()
{
    std::erase_if(m_regions,
                  [](const std::unique_ptr<Region>& region) { return region->useCount <= 0; });
}

bool BaseTexture::Contains(const Region* region) const
{
    return std::any_of(m_regions.begin(), m_regions.end(),
                       [region](const std::unique_ptr<Region>& own)
                       { return own.get() == region; });
}

bool BaseTexture::IsFree(const math::Rect& candidate) const
{
    return candidate.right <= float(m_size) && candidate.bottom <= float(m_size) &&
           !FindOverlap(candidate);
}

const BaseTexture::Region* BaseTexture::FindOverlap(const math::Rect& candidate) const
{
    for (const auto& region : m_regions)
    {
        if (Overlaps(candidate, region->rect))
        {
            return region.get();
        }
    }
    return nullptr;
}

// Scans rows 16 pixels apart and columns 8 apart for the first free place.
// A candidate that overlaps a region overlaps it for every left edge up to
// the region's right edge, so the scan jumps past that edge.
bool BaseTexture::Search(std::uint32_t width, std::uint32_t height, math::Rect& place) const
{
    for (std::uint32_t top = 0; top <= m_size - height; top += kRowStep)
    {
        std::uint32_t left = 0;
        while (left <= m_size - width)
        {
            const math::Rect candidate(float(left), float(top), float(left + width),
                                       float(top + height));
            const Region* blocker = FindOverlap(candidate);
            if (!blocker)
            {
                place = candidate;
                return true;
            }
            const auto pastBlocker = std::uint32_t(blocker->rect.right) + 1;
            left = std::max(left + kColumnStep,
                            (pastBlocker + kColumnStep - 1) / kColumnStep * kColumnStep);
        }
    }
    return false;
}

} // namespace render
