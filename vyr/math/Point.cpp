#include "vyr/math/Point.h"

#include "vyr/core/Text.h"

#include <tinyxml.h>

namespace math
{
namespace
{

void ReadAttribute(const TiXmlElement& element, const char* name, float& value)
{
    if (const char* text = element.Attribute(name))
    {
        value = core::ToFloat(text);
    }
}

} // namespace

Point::Point(const TiXmlElement* element)
{
    if (element != nullptr)
    {
        ReadAttribute(*element, "x", x);
        ReadAttribute(*element, "y", y);
    }
}

Point Lerp(const Point& a, const Point& b, float t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

} // namespace math
