/*
 * Multiplies matrices and gives the texel size of each texture format.
 */
#include "port/d3d8/Types.h"

namespace port::d3d8
{

Matrix operator*(const Matrix& a, const Matrix& b)
{
    Matrix product;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                // Row of a times column of b, so for a row vector p, p * (a * b) equals (p * a) *
                // b.
                sum += a(row, k) * b(k, column);
            }
            product(row, column) = sum;
        }
    }
    return product;
}

int TexelBytes(Format format)
{
    switch (format)
    {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
        return 4;
    case Format::A1R5G5B5:
    case Format::X1R5G5B5:
    case Format::R5G6B5:
    case Format::A4R4G4B4:
        return 2;
    default:
        // Depth-stencil and unknown formats give 0.
        return 0;
    }
}

} // namespace port::d3d8
