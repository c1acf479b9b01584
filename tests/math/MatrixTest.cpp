/*
 * Tests math::Matrix, a 4x4 float matrix indexed m[row][column]. Multiply combines rows of the
 * left factor with columns of the right. TransformPoint and Transform apply a matrix to a column
 * vector, so in a product the right factor acts first. Rotation turns x towards y for a positive
 * angle, Translation keeps its offsets in the last column, and Transform divides by the w that the
 * bottom row yields.
 */
#include "vyr/math/Matrix.h"

#include "tests/math/Printers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace
{

using math::Matrix;
using math::Point;
using math::Vector3;

// Counting and Mixed are unsymmetric so a swapped factor order or a transposed result shows up as
// a different product: row 0 of Counting with column 0 of Mixed gives 1*2 + 2*1 + 3*0 + 4*(-3) =
// -8.
constexpr Matrix Counting{{
    {1, 2, 3, 4},
    {5, 6, 7, 8},
    {9, 10, 11, 12},
    {13, 14, 15, 16},
}};

constexpr Matrix Mixed{{
    {2, 0, -1, 3},
    {1, 4, 0, -2},
    {0, 1, 5, 1},
    {-3, 2, 1, 0},
}};

// Compares element by element within 1e-6 and names the row and column of any mismatch, since
// rotations bring in rounding that EXPECT_EQ would reject.
void ExpectNear(const Matrix& actual, const Matrix& expected)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_NEAR(actual.m[row][column], expected.m[row][column], 1e-6f)
                << "row " << row << ", column " << column;
        }
    }
}

// Compares x and y only, within 1e-5.
void ExpectNear(const Point& actual, const Point& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(MatrixTest, MultipliesRowsByColumnsInOrder)
{
    // The last case multiplies by a default Matrix and expects it back, so a default Matrix is all
    // zeros, not the identity.
    const struct
    {
        const Matrix& a;
        const Matrix& b;
        Matrix expected;
    } cases[] = {
        {Counting,
         Mixed,
         {{{-8, 19, 18, 2}, {-8, 47, 38, 10}, {-8, 75, 58, 18}, {-8, 103, 78, 26}}}},
        {Mixed, Counting, {{{32, 36, 40, 44}, {-5, -2, 1, 4}, {63, 70, 77, 84}, {16, 16, 16, 16}}}},
        {Matrix::IDENTITY, Mixed, Mixed},
        {Mixed, Matrix::IDENTITY, Mixed},
        {Mixed, Matrix(), Matrix()},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(Matrix::Multiply(test.a, test.b), test.expected);
    }
}

TEST(MatrixTest, ProductAppliesTheRightFactorFirst)
{
    // Translation(5,6) after Scaling(2,2) sends (1,2) to (2,4) and then to (7,10); the reverse
    // order moves it to (6,8) and scales that to (12,16).
    const struct
    {
        Matrix transform;
        Point point;
        Point expected;
    } cases[] = {
        {Matrix::Translation(5, 6, 0), {1, 2}, {6, 8}},
        {Matrix::Scaling(2, 3, 1), {1, 2}, {2, 6}},
        {Matrix::Multiply(Matrix::Translation(5, 6, 0), Matrix::Scaling(2, 2, 1)), {1, 2}, {7, 10}},
        {Matrix::Multiply(Matrix::Scaling(2, 2, 1), Matrix::Translation(5, 6, 0)),
         {1, 2},
         {12, 16}},
        {Matrix::Multiply(Matrix::Translation(10, 0, 0),
                          Matrix::Rotation(std::numbers::pi_v<float> / 2, 0, 0, 1)),
         {1, 0},
         {10, 1}},
        {Matrix::Multiply(Matrix::Rotation(std::numbers::pi_v<float> / 2, 0, 0, 1),
                          Matrix::Translation(10, 0, 0)),
         {1, 0},
         {0, 11}},
    };
    for (const auto& test : cases)
    {
        // Prints the point through the PrintTo overload in Printers.h.
        SCOPED_TRACE(testing::PrintToString(test.point));
        ExpectNear(Matrix::TransformPoint(test.transform, test.point), test.expected);
    }
}

TEST(MatrixTest, RotationTurnsXTowardsY)
{
    const float pi = std::numbers::pi_v<float>;
    // A quarter turn about the z axis (0,0,1) takes (1,0) to (0,1), and pi/6 takes (2,0) to (2 cos
    // 30°, 2 sin 30°) = (sqrt 3, 1).
    const struct
    {
        float angle;
        Point point;
        Point expected;
    } cases[] = {
        {pi / 2, {1, 0}, {0, 1}},
        {pi / 2, {0, 1}, {-1, 0}},
        {pi, {3, 4}, {-3, -4}},
        {-pi / 2, {1, 0}, {0, -1}},
        {pi / 6, {2, 0}, {std::sqrt(3.0f), 1}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.angle);
        ExpectNear(Matrix::TransformPoint(Matrix::Rotation(test.angle, 0, 0, 1), test.point),
                   test.expected);
    }
}

TEST(MatrixTest, RotationAboutAnAxisKeepsTheAxisAndUndoesWithTheOppositeAngle)
{
    // third gives (1,1,1) length 1, and 0.6 and 0.8 give another unit axis since 0.36 + 0.64 = 1.
    const float third = 1.0f / std::sqrt(3.0f);
    const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {third, third, third}, {0.6f, 0, 0.8f}};
    for (const Vector3& axis : axes)
    {
        SCOPED_TRACE(testing::PrintToString(axis));
        const Matrix turn = Matrix::Rotation(0.7f, axis.x, axis.y, axis.z);
        const Matrix back = Matrix::Rotation(-0.7f, axis.x, axis.y, axis.z);
        // A turn followed by the opposite turn must give the identity, and the axis itself must
        // come out unchanged.
        ExpectNear(Matrix::Multiply(turn, back), Matrix::IDENTITY);
        const Vector3 kept = Matrix::Transform(turn, axis);
        EXPECT_NEAR(kept.x, axis.x, 1e-6f);
        EXPECT_NEAR(kept.y, axis.y, 1e-6f);
        EXPECT_NEAR(kept.z, axis.z, 1e-6f);
    }
    // A quarter turn about x takes y to z.
    const Vector3 z = Matrix::Transform(Matrix::Rotation(std::numbers::pi_v<float> / 2, 1, 0, 0),
                                        Vector3(0, 1, 0));
    EXPECT_NEAR(z.x, 0.0f, 1e-6f);
    EXPECT_NEAR(z.y, 0.0f, 1e-6f);
    EXPECT_NEAR(z.z, 1.0f, 1e-6f);
}

TEST(MatrixTest, TransformDividesByW)
{
    Matrix projective = Matrix::Translation(2, 4, 6);
    // With the bottom row set to (1,0,0,2), (2,0,2) becomes (4,4,8) with w = 4, which divides down
    // to (1,1,2).
    projective.m[3][0] = 1;
    projective.m[3][3] = 2;
    // w = x + 2
    const Vector3 point = Matrix::Transform(projective, Vector3(2, 0, 2));
    EXPECT_FLOAT_EQ(point.x, 1.0f);
    EXPECT_FLOAT_EQ(point.y, 1.0f);
    EXPECT_FLOAT_EQ(point.z, 2.0f);
    // Point(6,0) becomes (8,4) with w = 6 + 2 = 8, giving (1, 0.5).
    const Point flat = Matrix::TransformPoint(projective, Point(6, 0));
    EXPECT_FLOAT_EQ(flat.x, 1.0f);
    EXPECT_FLOAT_EQ(flat.y, 0.5f);
}

TEST(MatrixTest, TranslationAndScalingLayout)
{
    EXPECT_EQ(Matrix::Translation(1, 2, 3),
              (Matrix{{{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {0, 0, 0, 1}}}));
    EXPECT_EQ(Matrix::Scaling(4, 5, 6),
              (Matrix{{{4, 0, 0, 0}, {0, 5, 0, 0}, {0, 0, 6, 0}, {0, 0, 0, 1}}}));
}

TEST(MatrixTest, SumsAndNegatesElementWise)
{
    // Sum and negation act element by element, so Counting plus its negation is the zero Matrix().
    EXPECT_EQ(Counting + -Counting, Matrix());
    EXPECT_EQ(Counting + Mixed,
              (Matrix{{{3, 2, 2, 7}, {6, 10, 7, 6}, {9, 11, 16, 13}, {10, 16, 16, 16}}}));
    EXPECT_NE(Counting, Mixed);
}

} // namespace
