#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace port::d3d8
{

enum class ImageFileFormat
{
    Unknown,
    Png,
    Jpeg
};

// Tells a picture file by its magic bytes: the PNG signature's first four
// bytes, or a JFIF marker at offsets 6 to 10 for a JPEG.
ImageFileFormat DetectImageFileFormat(std::span<const std::uint8_t> file);

// Decodes a PNG or JPEG file held in memory into 32-bit 0xAARRGGBB pixels at
// the file's own size, unfiltered and without gamma correction. The header is
// read on construction, so the size is known before any pixel memory is
// allocated. The file's bytes must outlive the decoder.
class ImageDecoder
{
public:
    explicit ImageDecoder(std::span<const std::uint8_t> file);
    ~ImageDecoder();

    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    ImageFileFormat GetFormat() const { return m_format; }

    // True when the format is known and its header could be read.
    bool HasHeader() const { return m_width > 0 && m_height > 0; }

    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }

    // Writes the picture's rows to `pixels`, `pitch` pixels apart. False when
    // the file is broken; the destination may then be partly written.
    bool Decode(std::uint32_t* pixels, std::size_t pitch);

private:
    struct Png;
    struct Jpeg;

    bool ReadPngHeader();
    bool ReadJpegHeader();
    bool DecodePng(std::uint32_t* pixels, std::size_t pitch);
    bool DecodeJpeg(std::uint32_t* pixels, std::size_t pitch);

    std::span<const std::uint8_t> m_file;
    ImageFileFormat m_format = ImageFileFormat::Unknown;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::unique_ptr<Png> m_png;
    std::unique_ptr<Jpeg> m_jpeg;
};

} // namespace port::d3d8
