#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/render/ITexture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace io
{
class IStream;
}

namespace port::d3d8
{
class Device;
}

namespace render
{

// A texture of its own whose pixels can be read and written between Lock
// and Unlock. Its texture coordinates are the device texture's; the scales
// tell how much of a power-of-two texture the picture covers.
class TextureD3D8 : public ITexture
{
public:
    // What is known of the picture; width and height are always set.
    struct ImageInfo
    {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t depth = 0;
        std::uint32_t mipLevels = 0;
        std::uint32_t format = 0;
        std::uint32_t resourceType = 0;
        std::uint32_t fileFormat = 0;
    };

    TextureD3D8();
    ~TextureD3D8() override;

    TextureD3D8(const TextureD3D8&) = delete;
    TextureD3D8& operator=(const TextureD3D8&) = delete;

    // An A8R8G8B8 texture of that size; without a device texture (logged as
    // "Can't create texture") when the device refuses.
    static std::unique_ptr<TextureD3D8> Create(port::d3d8::Device* device, int width, int height);

    // A PNG or JPEG picture in a square power-of-two texture, the picture in
    // its top-left corner. texelBytes 2 chooses R5G6B5 for names ending in
    // ".jpg" and A4R4G4B4 otherwise. Null for an empty pointer or a stream
    // that holds no such picture (or one larger than Image::kLargestSide).
    static std::unique_ptr<TextureD3D8> CreateFromImageFile(port::d3d8::Device* device,
                                                            const core::ptr<io::IStream>& stream,
                                                            int texelBytes);

    // While locked, copies the bytes to the start of the row.
    void CopyRow(int row, const void* bytes, std::size_t length);

    std::uint32_t GetByteSize() const override;
    std::uint32_t GetWidth() const override { return m_info.width; }
    std::uint32_t GetHeight() const override { return m_info.height; }
    std::uint32_t GetDepth() const override { return m_info.depth; }
    float GetScaleU() const override { return m_scaleU; }
    float GetScaleV() const override { return m_scaleV; }

    // Locking a locked texture fails ("Can't lock texture"). Pixels outside
    // the texture are neither read nor written; colours are packed as vertex
    // colours are.
    void Lock(bool readOnly) override;
    void Unlock() override;
    std::uint32_t GetPixel(int x, int y) override;
    void SetPixel(int x, int y, const math::Color& color) override;
    void SetPixelRaw(int x, int y, std::uint32_t value) override;
    void Fill(const math::Color& color) override;

    port::d3d8::Texture* GetDeviceTexture() const override { return m_texture.get(); }

private:
    std::uint8_t* PixelAddress(int x, int y);

    std::unique_ptr<port::d3d8::Texture> m_texture;
    ImageInfo m_info;
    int m_pitch = 0;
    std::vector<std::uint8_t> m_bits;
    bool m_locked = false;
    bool m_readOnly = false;
    float m_scaleU = 1.0f;
    float m_scaleV = 1.0f;
    std::uint32_t m_bytesPerPixel = 4;
};

// The smallest power of two that is at least n, starting from 1.
int NextPowerOfTwo(int n);

} // namespace render
