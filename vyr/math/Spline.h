#pragma once

#include "vyr/math/Point.h"

#include <vector>

namespace math
{

// A cubic spline y(x) through a set of points, clamped: its slope is 1 at the first and the
// last point whatever the points are. Clear, add the points, build once, then evaluate.
class Spline
{
public:
    void AddPoint(float x, float y);
    void AddPoint(const Point& point);
    // Removes the points; evaluation keeps using the last build until the next one.
    void Clear();
    // Sorts the points by x and fits the spline. With fewer than two points it is 0
    // everywhere. Points must have distinct x.
    void Build();
    // Before the first point and after the last the end cubics extend; 0 before any build.
    float Evaluate(float x) const;

private:
    std::vector<float> Moments() const;

    std::vector<Point> points;
    std::vector<float> a;
    std::vector<float> b;
    std::vector<float> c;
    std::vector<float> d;
    std::vector<float> knots;
};

} // namespace math
