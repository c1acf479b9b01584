/*
 * Fits a cubic spline through the points ordered by x, with the first derivative at both ends
 * clamped to EndSlope. Build sorts the points, solves Moments for the second derivatives, and
 * stores one cubic per interval in a, b, c and d with its start in knots. Evaluate reads only
 * these stored vectors, so Build must run again after AddPoint or Clear.
 */
#include "vyr/math/Spline.h"

#include <algorithm>

namespace math
{
namespace
{

// The first derivative the spline is held to at both end points.
constexpr float EndSlope = 1.0f;

} // namespace

void Spline::AddPoint(float x, float y)
{
    points.emplace_back(x, y);
}

void Spline::AddPoint(const Point& point)
{
    points.push_back(point);
}

void Spline::Clear()
{
    points.clear();
}

void Spline::Build()
{
    const std::size_t count = points.size();
    for (std::vector<float>* coefficients : {&a, &b, &c, &d, &knots})
    {
        // One entry per point; entries not set below stay 0. With a single point every coefficient
        // stays 0, so Evaluate gives 0 everywhere.
        coefficients->assign(count, 0.0f);
    }
    // Stable, so points with equal x keep their insertion order.
    std::ranges::stable_sort(points, {}, &Point::x);
    if (count <= 1)
    {
        return;
    }
    // For (0,0) and (1,1) the slope already equals EndSlope, so both moments are 0 and the cubic
    // is b = 1 with c = d = 0: the line y = x.
    const std::vector<float> moments = Moments();
    for (std::size_t k = 0; k + 1 < count; ++k)
    {
        const float width = points[k + 1].x - points[k].x;
        const float slope = (points[k + 1].y - points[k].y) / width;
        a[k] = points[k].y;
        b[k] = slope - width * (2.0f * moments[k] + moments[k + 1]) / 6.0f;
        c[k] = moments[k] / 2.0f;
        d[k] = (moments[k + 1] - moments[k]) / (6.0f * width);
        knots[k] = points[k].x;
    }
    // The last point gets only its value and x; Evaluate never selects its interval.
    a.back() = points.back().y;
    knots.back() = points.back().x;
}

// Second derivatives at the points, from the tridiagonal system of the clamped spline solved
// by forward elimination and back substitution.
std::vector<float> Spline::Moments() const
{
    const std::size_t count = points.size();
    const auto width = [this](std::size_t k) { return points[k + 1].x - points[k].x; };
    const auto slope = [this, &width](std::size_t k)
    { return (points[k + 1].y - points[k].y) / width(k); };

    std::vector<float> factor(count);
    std::vector<float> offset(count);
    // The first row of the clamped system, 2*M0 + M1 = 6/h0*(slope0 - EndSlope), solved for M0.
    factor[0] = -0.5f;
    offset[0] = (3.0f / width(0)) * (slope(0) - EndSlope);
    // Each inner row sigma*M(k-1) + 2*M(k) + (1-sigma)*M(k+1) = 6*(slope(k) - slope(k-1))/span
    // takes in the previous row, which leaves M(k) = factor(k)*M(k+1) + offset(k).
    for (std::size_t k = 1; k + 1 < count; ++k)
    {
        const float span = width(k - 1) + width(k);
        const float sigma = width(k - 1) / span;
        const float pivot = sigma * factor[k - 1] + 2.0f;
        factor[k] = (sigma - 1.0f) / pivot;
        offset[k] = (6.0f * (slope(k) - slope(k - 1)) / span - sigma * offset[k - 1]) / pivot;
    }

    std::vector<float> moments(count);
    const std::size_t last = count - 1;
    // The last row, M(last-1) + 2*M(last) = 6/h*(EndSlope - slope), with M(last-1) replaced by the
    // eliminated form.
    moments[last] = (6.0f / width(last - 1) * (EndSlope - slope(last - 1)) - offset[last - 1]) /
                    (factor[last - 1] + 2.0f);
    // k-- > 0 runs from last-1 down to 0 without wrapping the unsigned index.
    for (std::size_t k = last; k-- > 0;)
    {
        moments[k] = factor[k] * moments[k + 1] + offset[k];
    }
    return moments;
}

float Spline::Evaluate(float x) const
{
    if (knots.empty())
    {
        return 0.0f;
    }
    // The search leaves out the last knot, so x beyond it extrapolates the final cubic. With knots
    // 0, 1 and 2, x = 1.5 gives k = 1 and t = 0.5, while x = -1 gives k = 0 and t = -1.
    const auto inner = knots.begin() + static_cast<std::ptrdiff_t>(knots.size() - 1);
    const auto firstNotBefore = std::lower_bound(knots.begin(), inner, x);
    const std::size_t index = static_cast<std::size_t>(firstNotBefore - knots.begin());
    const std::size_t k = index == 0 ? 0 : index - 1;
    const float t = x - knots[k];
    // Horner form of a + b*t + c*t^2 + d*t^3.
    return ((d[k] * t + c[k]) * t + b[k]) * t + a[k];
}

} // namespace math
