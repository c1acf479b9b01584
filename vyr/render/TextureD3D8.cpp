/*
 * Texture backed by a port device texture: Create makes a blank A8R8G8B8 texture of the requested
 * size, and CreateFromImageFile decodes a whole stream into a zero-padded power-of-two square in a
 * 32- or 16-bit format. Pixel access works on a CPU copy: Lock reads the device texture into
 * m_bits, the pixel methods and CopyRow touch only that copy while locked, and Unlock writes it
 * back unless locked read-only. Texels are stored low byte first, in rows of width × texel bytes
 * with no padding.
 */
#include "vyr/render/TextureD3D8.h"

#include "port/d3d8/Device.h"
#include "port/d3d8/ImageDecoder.h"
#include "vyr/core/Log.h"
#include "vyr/io/IStream.h"
#include "vyr/render/DeviceVertex.h"
#include "vyr/render/Image.h"

#include <algorithm>
#include <cstring>

namespace render
{
namespace
{

using port::d3d8::Format;

Format ChooseFormat(const std::string& name, int texelBytes)
{
    if (texelBytes != 2)
    {
        return Format::A8R8G8B8;
    }
    // The match is case-sensitive, so ".JPG" files get A4R4G4B4 with its alpha rather than R5G6B5.
    const bool jpeg = name.size() > 4 && name.ends_with(".jpg");
    return jpeg ? Format::R5G6B5 : Format::A4R4G4B4;
}

// The file's picture decoded into the top-left corner of a side x side
// square of 0xAARRGGBB pixels.
bool DecodeIntoSquare(port::d3d8::ImageDecoder& decoder, int side,
                      std::vector<std::uint32_t>& pixels)
{
    // Zero-filled first, so the area to the right of and below the picture ends up as pixels with
    // zero alpha.
    pixels.assign(std::size_t(side) * side, 0);
    return decoder.Decode(pixels.data(), std::size_t(side));
}

// 0xAARRGGBB pixels as texels of the format, low byte first.
std::vector<std::uint8_t> ToTexels(const std::vector<std::uint32_t>& pixels, Format format)
{
    const int texelBytes = port::d3d8::TexelBytes(format);
    std::vector<std::uint8_t> texels(pixels.size() * texelBytes);
    for (std::size_t i = 0; i < pixels.size(); ++i)
    {
        const std::uint32_t p = pixels[i];
        std::uint32_t value = p;
        if (format == Format::R5G6B5)
        {
            // Keeps the top 5, 6 and 5 bits of red, green and blue, e.g. opaque red 0xFFFF0000
            // becomes 0xF800.
            value = (p >> 8 & 0xF800) | (p >> 5 & 0x07E0) | (p >> 3 & 0x001F);
        }
        else if (format == Format::A4R4G4B4)
        {
            // Keeps the top four bits of each channel, e.g. 0x80FF8040 becomes 0x8F84.
            value = (p >> 16 & 0xF000) | (p >> 12 & 0x0F00) | (p >> 8 & 0x00F0) | (p >> 4 & 0x000F);
        }
        for (int b = 0; b < texelBytes; ++b)
        {
            // Only the format's texel bytes are written, so 32-bit texels are copied unchanged.
            texels[i * texelBytes + b] = std::uint8_t(value >> (8 * b));
        }
    }
    return texels;
}

std::vector<std::uint8_t> ReadAll(io::IStream& stream)
{
    std::vector<std::uint8_t> bytes(stream.Size());
    // Sized from Size() but cut back to the bytes Read() actually returned, so a short read gives
    // a shorter buffer.
    bytes.resize(stream.Read(bytes.data(), std::uint32_t(bytes.size())));
    return bytes;
}

} // namespace

TextureD3D8::TextureD3D8() = default;

TextureD3D8::~TextureD3D8() = default;

std::unique_ptr<TextureD3D8> TextureD3D8::Create(port::d3d8::Device* device, int width, int height)
{
    auto texture = std::make_unique<TextureD3D8>();
    // A texture object is returned even when the device texture can't be made; callers must check
    // for that themselves.
    if (device && width > 0 && height > 0)
    {
        texture->m_texture = device->CreateTexture(width, height, Format::A8R8G8B8);
    }
    if (!texture->m_texture)
    {
        core::Log::Instance()->Printf("Can't create texture");
    }
    // Negative sizes are recorded as 0.
    texture->m_info.width = std::uint32_t(std::max(width, 0));
    texture->m_info.height = std::uint32_t(std::max(height, 0));
    return texture;
}

std::unique_ptr<TextureD3D8> TextureD3D8::CreateFromImageFile(port::d3d8::Device* device,
                                                              const core::ptr<io::IStream>& stream,
                                                              int texelBytes)
{
    if (!stream)
    {
        return nullptr;
    }
    const std::vector<std::uint8_t> file = ReadAll(*stream);
    port::d3d8::ImageDecoder decoder(file);
    const int width = int(decoder.GetWidth());
    const int height = int(decoder.GetHeight());
    // Width and height are read before this check but only used after it passes.
    if (!decoder.HasHeader() || decoder.GetWidth() > Image::kLargestSide ||
        decoder.GetHeight() > Image::kLargestSide)
    {
        core::Log::Instance()->Printf("Error: D3DXCreateTextureFromFileInMemoryEx");
        return nullptr;
    }
    // Square of the larger side rounded up to a power of two, e.g. 300 × 200 gives 512.
    const int side = std::max(NextPowerOfTwo(width), NextPowerOfTwo(height));
    std::vector<std::uint32_t> pixels;
    if (!DecodeIntoSquare(decoder, side, pixels))
    {
        core::Log::Instance()->Printf("Error: D3DXCreateTextureFromFileInMemoryEx");
        return nullptr;
    }
    if (width != side || height != side)
    {
        core::Log::Instance()->Printf("Converting texture to powerof2");
    }
    const Format format = ChooseFormat(stream->Name(), texelBytes);
    auto texture = std::make_unique<TextureD3D8>();
    // A failed load returns null, unlike Create, which returns an empty object.
    texture->m_texture = device ? device->CreateTexture(side, side, format) : nullptr;
    if (!texture->m_texture)
    {
        core::Log::Instance()->Printf("Can't create texture");
        return nullptr;
    }
    const std::vector<std::uint8_t> texels = ToTexels(pixels, format);
    const int pitch = side * port::d3d8::TexelBytes(format);
    texture->m_texture->Write(0, 0, side, side, texels.data(), pitch);
    texture->m_info = {std::uint32_t(side), std::uint32_t(side), 1, 1, 0, 0, 0};
    texture->m_bytesPerPixel = std::uint32_t(port::d3d8::TexelBytes(format));
    // The picture's share of the square, e.g. 300 / 512 ≈ 0.586 and 200 / 512 ≈ 0.391, for scaling
    // texture coordinates.
    texture->m_scaleU = float(width) / float(side);
    texture->m_scaleV = float(height) / float(side);
    return texture;
}

void TextureD3D8::CopyRow(int row, const void* bytes, std::size_t length)
{
    // Ignored unless locked and the row lies inside the copy; at most one pitch is copied, so a
    // long source can't run into the next row.
    if (!m_locked || row < 0 || std::size_t(row) * m_pitch >= m_bits.size())
    {
        return;
    }
    std::memcpy(&m_bits[std::size_t(row) * m_pitch], bytes, std::min(length, std::size_t(m_pitch)));
}

std::uint32_t TextureD3D8::GetByteSize() const
{
    return m_bytesPerPixel * m_info.height * m_info.width;
}

// The device texture is copied out on locking and back in on unlocking,
// unless the lock was read-only. Like a device lock, a second lock fails and
// keeps the first one's pixels.
void TextureD3D8::Lock(bool readOnly)
{
    if (!m_texture)
    {
        return;
    }
    if (m_locked)
    {
        core::Log::Instance()->Printf("Can't lock texture");
        return;
    }
    const int texelBytes = port::d3d8::TexelBytes(m_texture->GetFormat());
    // Pitch comes from the format's texel size, not from m_bytesPerPixel.
    m_pitch = m_texture->GetWidth() * texelBytes;
    // Zero-filled to the full size before Read, so the buffer is the right size even when the read
    // fills only part of it.
    m_bits.assign(std::size_t(m_pitch) * m_texture->GetHeight(), 0);
    m_texture->Read(0, 0, m_texture->GetWidth(), m_texture->GetHeight(), m_bits.data(), m_pitch);
    m_readOnly = readOnly;
    m_locked = true;
}

void TextureD3D8::Unlock()
{
    if (!m_locked)
    {
        return;
    }
    // A read-only lock skips the write-back, so changes made to m_bits are discarded.
    if (!m_readOnly)
    {
        m_texture->Write(0, 0, m_texture->GetWidth(), m_texture->GetHeight(), m_bits.data(),
                         m_pitch);
    }
    m_locked = false;
    // Once cleared and unlocked, PixelAddress returns null until the next Lock.
    m_bits.clear();
}

std::uint8_t* TextureD3D8::PixelAddress(int x, int y)
{
    // The pixel must fit inside a row and its row inside the copy, e.g. with pitch 1024 and 4
    // bytes per pixel, x = 255 passes and x = 256 does not.
    if (!m_locked || x < 0 || y < 0 ||
        (std::size_t(x) + 1) * m_bytesPerPixel > std::size_t(m_pitch) ||
        (std::size_t(y) + 1) * m_pitch > m_bits.size())
    {
        return nullptr;
    }
    return &m_bits[std::size_t(y) * m_pitch + std::size_t(x) * m_bytesPerPixel];
}

std::uint32_t TextureD3D8::GetPixel(int x, int y)
{
    const std::uint8_t* address = PixelAddress(x, y);
    std::uint32_t value = 0;
    // Assembled low byte first; out-of-range or unlocked reads return 0.
    for (std::uint32_t b = 0; address && b < m_bytesPerPixel; ++b)
    {
        value |= std::uint32_t(address[b]) << (8 * b);
    }
    return value;
}

void TextureD3D8::SetPixel(int x, int y, const math::Color& color)
{
    SetPixelRaw(x, y, ToDeviceColor(color));
}

void TextureD3D8::SetPixelRaw(int x, int y, std::uint32_t value)
{
    std::uint8_t* address = PixelAddress(x, y);
    for (std::uint32_t b = 0; address && b < m_bytesPerPixel; ++b)
    {
        address[b] = std::uint8_t(value >> (8 * b));
    }
}

void TextureD3D8::Fill(const math::Color& color)
{
    if (!m_locked)
    {
        return;
    }
    const std::uint32_t value = ToDeviceColor(color);
    // Every whole pixel in the copy is written; if m_bits is not a multiple of the pixel size, the
    // bytes left at the end are not touched.
    for (std::size_t offset = 0; offset + m_bytesPerPixel <= m_bits.size();
         offset += m_bytesPerPixel)
    {
        for (std::uint32_t b = 0; b < m_bytesPerPixel; ++b)
        {
            m_bits[offset + b] = std::uint8_t(value >> (8 * b));
        }
    }
}

int NextPowerOfTwo(int n)
{
    int power = 1;
    // Gives 1 for n ≤ 1 and stops at 1 << 30, so the shift never overflows; e.g. 300 gives 512.
    while (power < n && power < (1 << 30))
    {
        power <<= 1;
    }
    return power;
}

} // namespace render
