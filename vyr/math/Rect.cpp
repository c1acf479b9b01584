/*
 * Reads, adjusts and tests axis-aligned rectangles. ReadXml passes each axis through ReadAxis,
 * where later attribute names override earlier ones. The two-corner and XML constructors normalise
 * afterwards; the methods that move or resize edges do not. The segment test checks the end points
 * first and then the four edges as segments.
 */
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
    // An absent attribute gives nullopt, distinct from a value of 0, so it leaves the edge alone.
    const char* text = element.Attribute(name);
    if (text == nullptr)
    {
        return std::nullopt;
    }
    return core::ToFloat(text);
}

// The attribute names of one axis, each later one overriding the earlier.
struct AxisNames
{
    const char* position;
    const char* nearEdge;
    const char* farEdge;
    const char* size;
    const char* longSize;
};

// The near edge (which also moves the far one), then the far edge, then a size measured from
// the near edge; without a far edge or size the far edge collapses onto the near one.
void ReadAxis(const TiXmlElement& element, const AxisNames& names, float& nearEdge, float& farEdge)
{
    // x is read before left, so with x=5 and left=8 both edges end up at 8.
    for (const char* name : {names.position, names.nearEdge})
    {
        if (const auto value = FloatAttribute(element, name))
        {
            nearEdge = farEdge = *value;
        }
    }
    // Records whether a far edge or size was seen; without one the far edge falls back onto the
    // near edge.
    bool farGiven = false;
    if (const auto value = FloatAttribute(element, names.farEdge))
    {
        farEdge = *value;
        farGiven = true;
    }
    for (const char* name : {names.size, names.longSize})
    {
        if (const auto value = FloatAttribute(element, name))
        {
            // The size is measured from the near edge as already read: left=10 and width=20 give
            // right=30. Width wins over right because it is read later.
            farEdge = nearEdge + *value;
            farGiven = true;
        }
    }
    if (!farGiven)
    {
        // This also runs when the element has no attribute for the axis at all, so an existing far
        // edge is then set to the near edge.
        farEdge = nearEdge;
    }
}

bool ContainsPoint(const Rect& rect, const Point& point)
{
    // Inclusive on all four sides, so a point on an edge counts as inside. For an unnormalised
    // rectangle every point gives false.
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

// A node that is not an element gives null from ToElement, and so the zero rectangle.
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
    // Width and height come from the old edges, so left and top must be overwritten only after
    // these two lines.
    right = right - left + x;
    bottom = bottom - top + y;
    left = x;
    top = y;
    return *this;
}

Rect& Rect::SetSize(float width, float height)
{
    // Not normalised: a negative width leaves right below left.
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
    // Takes the larger near edges and the smaller far ones: (0,0,10,10) clipped by (5,5,20,20)
    // gives (5,5,10,10).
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
    // The same rules apply to each axis; only the attribute names differ.
    ReadAxis(*element, {"x", "left", "right", "w", "width"}, left, right);
    ReadAxis(*element, {"y", "top", "bottom", "h", "height"}, top, bottom);
}

bool Rect::Intersects(const Segment& segment) const
{
    return Intersects(Point(segment.x1, segment.y1), Point(segment.x2, segment.y2));
}

bool Rect::Intersects(const Point& from, const Point& to) const
{
    // An end point inside settles it. This also covers a segment wholly inside and a zero-length
    // segment, which the edge tests never report.
    if (ContainsPoint(*this, from) || ContainsPoint(*this, to))
    {
        return true;
    }
    const Segment segment(from, to);
    // The four edges, clockwise on screen, each tested for a crossing with the segment.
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
