#pragma once

namespace port::win32
{

struct Point
{
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

// Left and top inside, right and bottom outside.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Rect&) const = default;
};

bool PtInRect(const Rect& rect, Point point);

} // namespace port::win32
