#pragma once

#include "vyr/math/Color.h"

namespace render
{

// A vertex as drawing code writes it into a vertex buffer.
struct Vertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    math::Color color;
};

} // namespace render
