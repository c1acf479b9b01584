/*
 * Builds and combines 4x4 transforms: element-wise sum and negation, rotation, translation and
 * scaling, the row-by-column product, and application to 3-D and 2-D points. Points are columns,
 * so in a product the right factor acts first. Transform divides by the resulting w.
 */
#include "vyr/math/Matrix.h"

#include <cmath>

namespace math
{

Matrix Matrix::operator+(const Matrix& other) const
{
    Matrix sum;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            sum.m[row][column] = m[row][column] + other.m[row][column];
        }
    }
    return sum;
}

Matrix Matrix::operator-() const
{
    Matrix negated;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            negated.m[row][column] = -m[row][column];
        }
    }
    return negated;
}

Matrix Matrix::Rotation(float angle, float x, float y, float z)
{
    // Computed in double and narrowed to float.
    const auto c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const auto s = static_cast<float>(std::sin(static_cast<double>(angle)));
    // Axis-angle form c*I + t*(axis outer product) + s*(cross-product matrix of the axis). Angle 0
    // gives c = 1, s = 0 and t = 0, and so the identity.
    const float t = 1.0f - c;
    return Matrix{{
        {c + x * x * t, x * y * t - s * z, x * z * t + s * y, 0.0f},
        {y * x * t + s * z, c + y * y * t, y * z * t - s * x, 0.0f},
        {x * z * t - s * y, y * z * t + s * x, c + z * z * t, 0.0f},
        {0.0f, 0.0f, 0.0f, 1.0f},
    }};
}

Matrix Matrix::Translation(float x, float y, float z)
{
    // Starts from the identity, so only the fourth column changes.
    Matrix translation = IDENTITY;
    translation.m[0][3] = x;
    translation.m[1][3] = y;
    translation.m[2][3] = z;
    return translation;
}

Matrix Matrix::Scaling(float x, float y, float z)
{
    // Starts from zero; only the diagonal is set, with w kept at 1 so points stay points.
    Matrix scaling;
    scaling.m[0][0] = x;
    scaling.m[1][1] = y;
    scaling.m[2][2] = z;
    scaling.m[3][3] = 1.0f;
    return scaling;
}

Matrix Matrix::Multiply(const Matrix& a, const Matrix& b)
{
    Matrix product;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // Row `row` of a times column `column` of b.
            product.m[row][column] = a.m[row][0] * b.m[0][column] + a.m[row][1] * b.m[1][column] +
                                     a.m[row][2] * b.m[2][column] + a.m[row][3] * b.m[3][column];
        }
    }
    return product;
}

Vector3 Matrix::Transform(const Matrix& matrix, const Vector3& point)
{
    const auto row = [&matrix, &point](int index)
    {
        const float* r = matrix.m[index];
        return point.x * r[0] + point.y * r[1] + point.z * r[2] + r[3];
    };
    // An affine matrix has the last row 0 0 0 1, so w is 1 and the division changes nothing. A w
    // of 0 gives non-finite results.
    const float inverseW = 1.0f / row(3);
    return {row(0) * inverseW, row(1) * inverseW, row(2) * inverseW};
}

Point Matrix::TransformPoint(const Matrix& matrix, const Point& point)
{
    // With z = 0 the third column plays no part; the transformed z is dropped.
    const Vector3 transformed = Transform(matrix, Vector3(point.x, point.y, 0.0f));
    return {transformed.x, transformed.y};
}

} // namespace math
