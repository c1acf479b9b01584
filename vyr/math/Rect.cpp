#include "vyr/math/Rect.h"

#include "vyr/core/Text.h"
#include "vyr/math/Segment.h"

#include <algorithm>
#include <optional>
#include <tinyxml.h>
#include <utility>

namespace math
{
namespace
{

std::optional<float> FloatAttribute(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    if (text == nullptr)
    {
        return std::nullopt;
    }
    return core::ToFloat(text);
}

bool ContainsPoint(const Rect& rect, const Point& point)
{
    return rect.left <= point.x && point.x <= rect.right && rect.top <= point.y &&
           point.y <= rect.bottom;
}

} // namespace

Rect::Rect(const Point& corner1, const Point& corner2)
    : left(corner1.x), top(corner1.y), right(corner2.x), bottom(corner2.y)
{
    Normalize();
}

Rect::Rect(const TiXmlElement* element)
{
    ReadXml(element);
    Normalize();
}

Rect::Rect(const TiXmlNode* node) : Rect(node != nullptr ? node->ToElement() : nullptr) {}

void Rect::Normalize()
{
    if (left > right)
    {
        std::swap(left, right);
    }
    if (top > bottom)
    {
        std::swap(top, bottom);
    }
}

Rect& Rect::Offset(float dx, float dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
}

Rect& Rect::MoveTo(float x, float y)
{
    right = right - left + x;
    bottom = bottom - top + y;
    left = x;
    top = y;
    return *this;
}

Rect& Rect::SetSize(float width, float height)
{
    right = left + width;
    bottom = top + height;
    return *this;
}

Rect& Rect::SetSize(const Point& size)
{
    return SetSize(size.x, size.y);
}

void Rect::Clip(const Rect& other)
{
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
}

void Rect::ReadXml(const TiXmlElement* element)
{
    if (element == nullptr)
    {
        return;
    }
    const auto attribute = [element](const char* name) { return FloatAttribute(*element, name); };
    if (const auto x = attribute("x"))
    {
        left = right = *x;
    }
    if (const auto y = attribute("y"))
    {
        top = bottom = *y;
    }
    if (const auto x = attribute("left"))
    {
        left = right = *x;
    }
    if (const auto y = attribute("top"))
    {
        top = bottom = *y;
    }
    const auto farRight = attribute("right");
    if (farRight)
    {
        right = *farRight;
    }
    const auto farBottom = attribute("bottom");
    if (farBottom)
    {
        bottom = *farBottom;
    }
    const auto w = attribute("w");
    if (w)
    {
        right = left + *w;
    }
    const auto h = attribute("h");
    if (h)
    {
        bottom = top + *h;
    }
    const auto width = attribute("width");
    if (width)
    {
        right = left + *width;
    }
    const auto height = attribute("height");
    if (height)
    {
        bottom = top + *height;
    }
    if (!h && !farBottom && !height)
    {
        bottom = top;
    }
    if (!w && !farRight && !width)
    {
        right = left;
    }
}

bool Rect::Intersects(const Segment& segment) const
{
    return Intersects(Point(segment.x1, segment.y1), Point(segment.x2, segment.y2));
}

bool Rect::Intersects(const Point& from, const Point& to) const
{
    if (ContainsPoint(*this, from) || ContainsPoint(*this, to))
    {
        return true;
    }
    const Segment segment(from, to);
    const Segment edges[] = {
        {left, top, right, top},
        {right, top, right, bottom},
        {right, bottom, left, bottom},
        {left, bottom, left, top},
    };
    for (const Segment& edge : edges)
    {
        if (segment.Intersects(edge))
        {
            return true;
        }
    }
    return false;
}

} // namespace math
