/*
 * Half-open test: a point on the right or bottom edge is outside.
 */
#include "port/win32/Geometry.h"

namespace port::win32
{

bool PtInRect(const Rect& rect, Point point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace port::win32
