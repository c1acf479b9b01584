#pragma once

#include "port/d3d8/Texture.h"

namespace port::d3d8
{

// A texture object of the current OpenGL context.
class GlTexture : public Texture
{
public:
    // Check IsValid: the object may not have been created.
    GlTexture(int width, int height, Format format);
    ~GlTexture() override;

    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    bool IsValid() const { return m_name != 0; }
    unsigned GetName() const { return m_name; }

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    Format GetFormat() const override { return m_format; }

    void Write(int x, int y, int width, int height, const void* texels, int pitch) override;
    void Read(int x, int y, int width, int height, void* texels, int pitch) const override;

    // Brings the object's sampling parameters to the given ones; the texture must be bound.
    void ApplySampling(Filter magFilter, Filter minFilter, Address addressU, Address addressV);

private:
    bool Contains(int x, int y, int width, int height) const;

    unsigned m_name = 0;
    int m_width;
    int m_height;
    Format m_format;
    Filter m_magFilter = Filter::None;
    Filter m_minFilter = Filter::None;
    Address m_addressU = Address::Wrap;
    Address m_addressV = Address::Wrap;
};

} // namespace port::d3d8
