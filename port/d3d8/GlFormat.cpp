/*
 * Maps each texture format to the OpenGL internal format, pixel layout and type that its texels
 * are allocated and transferred with; any other format, X8R8G8B8 among them, reports false.
 */
#define GL_GLEXT_PROTOTYPES
#include "port/d3d8/GlFormat.h"

#include <GL/glext.h>

namespace port::d3d8
{

bool ToGlFormat(Format format, GlFormat& gl)
{
    switch (format)
    {
    case Format::A8R8G8B8:
        // With GL_BGRA, the reversed packed type reads each 32-bit 0xAARRGGBB word as one number,
        // whatever the machine's byte order.
        gl = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV};
        return true;
    case Format::A1R5G5B5:
        gl = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        return true;
    case Format::A4R4G4B4:
        gl = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        return true;
    case Format::R5G6B5:
        gl = {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        return true;
    default:
        return false;
    }
}

} // namespace port::d3d8
