#include "vyr/render/BaseTexture.h"

#include <algorithm>

namespace render
{

BaseTexture::BaseTexture(std::uint32_t size) : BaseTexture(size, size) {}

BaseTexture::BaseTexture(std::uint32_t width, std::uint32_t height)
    : m_width(width), m_height(height), m_outline{{0, 0}}, m_failWidth(width), m_failHeight(height)
{
}

BaseTexture::~BaseTexture() = default;

BaseTexture::Region* BaseTexture::Allocate(std::uint32_t width, std::uint32_t height)
{
    if (width > m_width || height > m_height || (width > m_failWidth && height > m_failHeight))
    {
        return nullptr;
    }
    if (m_outlineStale)
    {
        RebuildOutline();
    }
    math::Rect place;
    if (!FindPlace(width, height, place))
    {
        m_failWidth = width - 1;
        m_failHeight = height - 1;
        return nullptr;
    }
    Cover(place);
    m_regions.push_back(std::make_unique<Region>(Region{place, 0}));
    return m_regions.back().get();
}

void BaseTexture::ReleaseUnusedRegions()
{
    if (std::erase_if(m_regions, [](const std::unique_ptr<Region>& region)
                      { return region->useCount <= 0; }) > 0)
    {
        m_outlineStale = true;
        // The room freed may fit what failed before.
        m_failWidth = m_width;
        m_failHeight = m_height;
    }
}

bool BaseTexture::Contains(const Region* region) const
{
    return std::any_of(m_regions.begin(), m_regions.end(),
                       [region](const std::unique_ptr<Region>& own)
                       { return own.get() == region; });
}

// Tries every step's left edge as the region's left edge. The columns a
// candidate covers, with the gap column right of it, run from its step to
// the steps before its right edge; both ends only move right, so the highest
// of those steps is kept in a queue of falling heights.
bool BaseTexture::FindPlace(std::uint32_t width, std::uint32_t height, math::Rect& place)
{
    bool found = false;
    std::uint32_t bestTop = 0;
    std::uint32_t bestLeft = 0;
    m_highest.clear();
    std::size_t head = 0;
    std::size_t next = 0;
    for (std::size_t step = 0; step < m_outline.size(); ++step)
    {
        const std::uint32_t left = m_outline[step].x;
        if (left + width > m_width)
        {
            break;
        }
        const std::uint32_t end = std::min(m_width, left + width + 1);
        for (; next < m_outline.size() && m_outline[next].x < end; ++next)
        {
            while (m_highest.size() > head && m_outline[m_highest.back()].y <= m_outline[next].y)
            {
                m_highest.pop_back();
            }
            m_highest.push_back(next);
        }
        while (m_highest[head] < step)
        {
            ++head;
        }
        const std::uint32_t top = m_outline[m_highest[head]].y;
        if (top + height <= m_height && (!found || top < bestTop))
        {
            found = true;
            bestTop = top;
            bestLeft = left;
        }
    }
    place = math::Rect(float(bestLeft), float(bestTop), float(bestLeft + width),
                       float(bestTop + height));
    return found;
}

// Raises the outline under the rectangle's columns and its gap column to the
// row below its gap row.
void BaseTexture::Cover(const math::Rect& rect)
{
    const auto begin = std::uint32_t(rect.left);
    const auto end = std::min(m_width, std::uint32_t(rect.right) + 1);
    const auto floor = std::uint32_t(rect.bottom) + 1;
    std::vector<Step>& raised = m_raised;
    raised.clear();
    const auto append = [&raised](std::uint32_t from, std::uint32_t to, std::uint32_t y)
    {
        if (from < to && (raised.empty() || raised.back().y != y))
        {
            raised.push_back({from, y});
        }
    };
    for (std::size_t step = 0; step < m_outline.size(); ++step)
    {
        const std::uint32_t from = m_outline[step].x;
        const std::uint32_t to = step + 1 < m_outline.size() ? m_outline[step + 1].x : m_width;
        const std::uint32_t y = m_outline[step].y;
        append(from, std::min(to, begin), y);
        append(std::max(from, begin), std::min(to, end), std::max(y, floor));
        append(std::max(from, end), to, y);
    }
    m_outline.swap(raised);
}

void BaseTexture::RebuildOutline()
{
    m_outline = {{0, 0}};
    for (const auto& region : m_regions)
    {
        Cover(region->rect);
    }
    m_outlineStale = false;
}

} // namespace render
