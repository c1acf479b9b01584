#pragma once

#include "vyr/math/Point.h"
#include "vyr/math/Vector3.h"

namespace math
{

// A 4x4 transform acting on column vectors: m[row][column], translation in the fourth column.
struct Matrix
{
    float m[4][4] = {};

    bool operator==(const Matrix&) const = default;
    Matrix operator+(const Matrix& other) const;
    Matrix operator-() const;

    // Rotation by `angle` radians about the axis (x, y, z), which should be a unit vector.
    // About (0, 0, 1) a positive angle turns x towards y: clockwise on screen.
    static Matrix Rotation(float angle, float x, float y, float z);
    static Matrix Translation(float x, float y, float z);
    static Matrix Scaling(float x, float y, float z);
    // The product a * b; applied to a point, b acts first.
    static Matrix Multiply(const Matrix& a, const Matrix& b);
    // The point transformed and divided by the resulting w.
    static Vector3 Transform(const Matrix& matrix, const Vector3& point);
    // As Transform with z = 0.
    static Point TransformPoint(const Matrix& matrix, const Point& point);

    static const Matrix IDENTITY;
};

inline constexpr Matrix Matrix::IDENTITY{{
    {1.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 1.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 1.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
}};

} // namespace math
