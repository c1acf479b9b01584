#pragma once

#include "port/d3d8/Types.h"

#include <GL/gl.h>

namespace port::d3d8
{

// How a texture format is held and transferred in OpenGL.
struct GlFormat
{
    GLint internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
};

// False for formats a texture cannot have.
bool ToGlFormat(Format format, GlFormat& gl);

} // namespace port::d3d8
