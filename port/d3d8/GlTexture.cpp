/*
 * Holds a single-level texture as an OpenGL texture object of the current context. Construction
 * checks the size against GL_MAX_TEXTURE_SIZE and allocates storage, leaving the name zero on any
 * failure, which IsValid reports. Write and Read work through a temporary binding that puts back
 * whatever was bound before, so the device's own binding is kept. Write first calls
 * GlDevice::TextureChanging, so draws still gathered with the old texels are made before they
 * change. ApplySampling sends only the parameters that differ from its cached copies and needs the
 * texture bound.
 */
#define GL_GLEXT_PROTOTYPES
#include "port/d3d8/GlTexture.h"

#include "port/d3d8/GlDevice.h"
#include "port/d3d8/GlFormat.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <cstring>
#include <vector>

namespace port::d3d8
{

namespace
{

// Binds a texture for the lifetime of the object and restores the previous binding.
class ScopedBinding
{
public:
    explicit ScopedBinding(GLuint name)
    {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_previous);
        glBindTexture(GL_TEXTURE_2D, name);
    }
    ~ScopedBinding() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_previous)); }

    ScopedBinding(const ScopedBinding&) = delete;
    ScopedBinding& operator=(const ScopedBinding&) = delete;

private:
    GLint m_previous = 0;
};

// The error flags are sticky and nothing else reads them: an error left by an
// earlier call must not be taken for a failure of the next allocation.
void ClearPendingErrors()
{
    // A context may keep more than one flag; each read clears one.
    constexpr int kMaxFlags = 8;
    // Stops at the first clean read or after eight reads, so a context that keeps reporting errors
    // cannot hold the loop.
    for (int flag = 0; flag < kMaxFlags && glGetError() != GL_NO_ERROR; ++flag)
    {
    }
}

GLint ToGlFilter(Filter filter)
{
    // Anisotropic falls back to linear and None to nearest; with a single level no mipmap filter
    // is ever chosen.
    return filter == Filter::Linear || filter == Filter::Anisotropic ? GL_LINEAR : GL_NEAREST;
}

GLint ToGlAddress(Address address)
{
    // Only Clamp clamps; every other value repeats.
    return address == Address::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

} // namespace

GlTexture::GlTexture(int width, int height, Format format)
    : m_width(width), m_height(height), m_format(format)
{
    GlFormat gl;
    if (width <= 0 || height <= 0 || !ToGlFormat(format, gl))
    {
        return;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A texture larger than the driver allows stays invalid instead of failing later.
    if (width > maxSize || height > maxSize)
    {
        return;
    }
    glGenTextures(1, &m_name);
    ScopedBinding binding(m_name);
    // With only level 0 present, a maximum level of 0 makes the texture complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The cached filters start at None, so both filters are sent here, replacing OpenGL's mipmap
    // minification default; wrapping already matches OpenGL's default repeat and is not sent.
    ApplySampling(Filter::Point, Filter::Point, Address::Wrap, Address::Wrap);
    ClearPendingErrors();
    // Null data allocates the storage without filling it.
    glTexImage2D(GL_TEXTURE_2D, 0, gl.internalFormat, width, height, 0, gl.format, gl.type,
                 nullptr);
    GLint allocatedWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &allocatedWidth);
    // An error, or a width other than the one asked for, means the storage was not made, so the
    // name is dropped and IsValid becomes false.
    if (glGetError() != GL_NO_ERROR || allocatedWidth != width)
    {
        glDeleteTextures(1, &m_name);
        m_name = 0;
    }
}

GlTexture::~GlTexture()
{
    // Devices forget the texture before its OpenGL object is deleted.
    GlDevice::ForgetTexture(this);
    if (m_name != 0)
    {
        glDeleteTextures(1, &m_name);
    }
}

bool GlTexture::Contains(int x, int y, int width, int height) const
{
    // Written as x <= m_width - width so no sum can overflow; e.g. in a 64-wide texture x = 60 is
    // taken only for widths up to 4. An invalid texture contains no rectangle.
    return m_name != 0 && x >= 0 && y >= 0 && width > 0 && height > 0 && x <= m_width - width &&
           y <= m_height - height;
}

void GlTexture::Write(int x, int y, int width, int height, const void* texels, int pitch)
{
    const int texelBytes = TexelBytes(m_format);
    // The pitch must cover a row and hold whole texels, since OpenGL takes the row length in
    // texels; e.g. a 512-byte pitch for A8R8G8B8 gives a row length of 128.
    if (!Contains(x, y, width, height) || pitch < width * texelBytes || pitch % texelBytes != 0)
    {
        return;
    }
    GlDevice::TextureChanging(this);
    GlFormat gl;
    ToGlFormat(m_format, gl);
    ScopedBinding binding(m_name);
    // Alignment 1 keeps rows exactly pitch bytes apart instead of rounded up.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / texelBytes);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, gl.format, gl.type, texels);
    // Reset so later uploads read tightly packed rows again.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlTexture::Read(int x, int y, int width, int height, void* texels, int pitch) const
{
    const int texelBytes = TexelBytes(m_format);
    if (!Contains(x, y, width, height) || pitch < width * texelBytes)
    {
        return;
    }
    GlFormat gl;
    ToGlFormat(m_format, gl);
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * texelBytes;
    // glGetTexImage returns only the whole level, so it is read into a full-size buffer and the
    // rectangle is copied out row by row.
    std::vector<unsigned char> level(rowBytes * m_height);
    ScopedBinding binding(m_name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, gl.format, gl.type, level.data());
    auto* out = static_cast<unsigned char*>(texels);
    for (int row = 0; row < height; ++row)
    {
        // The level's rows are m_width texels long; e.g. x = 2 in an A8R8G8B8 texture starts 8
        // bytes into row y + row.
        const unsigned char* source =
            level.data() + (y + row) * rowBytes + static_cast<std::size_t>(x) * texelBytes;
        std::memcpy(out + static_cast<std::size_t>(row) * pitch, source,
                    static_cast<std::size_t>(width) * texelBytes);
    }
}

void GlTexture::ApplySampling(Filter magFilter, Filter minFilter, Address addressU,
                              Address addressV)
{
    // Parameters equal to the cached ones cost no OpenGL call.
    if (magFilter != m_magFilter)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, ToGlFilter(magFilter));
        m_magFilter = magFilter;
    }
    if (minFilter != m_minFilter)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, ToGlFilter(minFilter));
        m_minFilter = minFilter;
    }
    if (addressU != m_addressU)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGlAddress(addressU));
        m_addressU = addressU;
    }
    if (addressV != m_addressV)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGlAddress(addressV));
        m_addressV = addressV;
    }
}

} // namespace port::d3d8
