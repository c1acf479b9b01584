#pragma once

#include "vyr/math/Point.h"

class TiXmlElement;
class TiXmlNode;

namespace math
{

struct Segment;

// An axis-aligned rectangle; "top" is the smaller y. Nothing keeps it normalised
// (left <= right, top <= bottom) except the constructors that say so.
struct Rect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float top, float right, float bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {
    }
    // Normalised rectangle spanned by two corners.
    Rect(const Point& corner1, const Point& corner2);
    // Placement attributes of the element (see ReadXml), normalised; a null element gives
    // the zero rectangle.
    explicit Rect(const TiXmlElement* element);
    // As above when the node is an element, else the zero rectangle.
    explicit Rect(const TiXmlNode* node);

    bool operator==(const Rect&) const = default;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }

    void Normalize();
    Rect& Offset(float dx, float dy);
    // Moves the top-left corner to (x, y), keeping width and height.
    Rect& MoveTo(float x, float y);
    Rect& SetSize(float width, float height);
    Rect& SetSize(const Point& size);
    // Intersection with another rectangle; inverted when the two do not overlap.
    void Clip(const Rect& other);

    // Updates the edges from the attributes "x"/"left", "y"/"top", "right", "bottom" and the
    // sizes "w"/"width", "h"/"height" (a size wins over a far edge). A rectangle given no
    // far edge or size collapses onto its top-left corner. Edges not mentioned stay.
    void ReadXml(const TiXmlElement* element);

    // True when the segment touches the rectangle, edges included.
    bool Intersects(const Segment& segment) const;
    bool Intersects(const Point& from, const Point& to) const;

    static const Rect Zero;
    static const Rect Unit;
};

inline constexpr Rect Rect::Zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Rect Rect::Unit{0.0f, 0.0f, 1.0f, 1.0f};

} // namespace math
