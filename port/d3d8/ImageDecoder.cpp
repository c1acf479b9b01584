/*
 * Decodes PNG files with libspng and JPEG files with libturbojpeg, from the caller's bytes
 * straight into 0xAARRGGBB pixels. The constructor detects the format from its magic bytes and
 * reads only the header, keeping the library context in the Png or Jpeg holder; a failed header
 * leaves width and height zero, which HasHeader reports and Decode refuses. Decode reuses that
 * same context for the pixels. PNG rows arrive as R, G, B, A bytes and are repacked in place,
 * while libturbojpeg is asked for the matching byte order directly.
 */
#include "port/d3d8/ImageDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <spng.h>
#include <turbojpeg.h>

namespace port::d3d8
{
namespace
{

constexpr std::uint8_t kPngMagic[] = {0x89, 'P', 'N', 'G'};
constexpr std::uint8_t kJfifMagic[] = {'J', 'F', 'I', 'F', 0};
constexpr std::size_t kJfifOffset = 6;
// 64 MiB bound on the chunk data libspng keeps in memory.
constexpr std::size_t kPngChunkCacheLimit = 64u << 20;

// libturbojpeg names formats by byte order; 0xAARRGGBB is B, G, R, A in
// memory on a little-endian machine.
constexpr int kJpegPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;

bool HasBytesAt(std::span<const std::uint8_t> file, std::size_t offset,
                std::span<const std::uint8_t> magic)
{
    // The size is checked first, so a short file never lets std::equal read past its end.
    return file.size() >= offset + magic.size() &&
           std::equal(magic.begin(), magic.end(), file.begin() + offset);
}

// Turns a row of R, G, B, A bytes into 0xAARRGGBB values in place.
void RgbaBytesToArgb(std::uint32_t* row, std::uint32_t width)
{
    // Each pixel's four bytes are read before its value overwrites exactly those bytes, which is
    // what lets the change happen in place; e.g. bytes 10 20 30 40 become 0x40102030.
    auto* bytes = reinterpret_cast<const std::uint8_t*>(row);
    for (std::uint32_t x = 0; x < width; ++x, bytes += 4)
    {
        row[x] = std::uint32_t(bytes[3]) << 24 | std::uint32_t(bytes[0]) << 16 |
                 std::uint32_t(bytes[1]) << 8 | bytes[2];
    }
}

} // namespace

ImageFileFormat DetectImageFileFormat(std::span<const std::uint8_t> file)
{
    if (HasBytesAt(file, 0, kPngMagic))
    {
        return ImageFileFormat::Png;
    }
    // PNG is checked first; a JPEG whose header lacks the JFIF marker is reported as Unknown.
    if (HasBytesAt(file, kJfifOffset, kJfifMagic))
    {
        return ImageFileFormat::Jpeg;
    }
    return ImageFileFormat::Unknown;
}

struct ImageDecoder::Png
{
    spng_ctx* context = spng_ctx_new(0);
    bool interlaced = false;

    ~Png() { spng_ctx_free(context); }
};

struct ImageDecoder::Jpeg
{
    tjhandle handle = tjInitDecompress();

    ~Jpeg()
    {
        if (handle)
        {
            tjDestroy(handle);
        }
    }
};

ImageDecoder::ImageDecoder(std::span<const std::uint8_t> file)
    : m_file(file), m_format(DetectImageFileFormat(file))
{
    // Only the detected format's reader runs, so at most one of m_png and m_jpeg is made.
    const bool headerRead = (m_format == ImageFileFormat::Png && ReadPngHeader()) ||
                            (m_format == ImageFileFormat::Jpeg && ReadJpegHeader());
    if (!headerRead)
    {
        // Zero sizes keep HasHeader false after any failure, whatever a reader left.
        m_width = 0;
        m_height = 0;
    }
}

ImageDecoder::~ImageDecoder() = default;

bool ImageDecoder::Decode(std::uint32_t* pixels, std::size_t pitch)
{
    // The pitch counts pixels, so it must be at least a row wide; e.g. a 300-wide picture needs a
    // pitch of 300 or more.
    if (!HasHeader() || pitch < m_width)
    {
        return false;
    }
    return m_format == ImageFileFormat::Png ? DecodePng(pixels, pitch) : DecodeJpeg(pixels, pitch);
}

bool ImageDecoder::ReadPngHeader()
{
    m_png = std::make_unique<Png>();
    spng_ihdr header{};
    // No chunk is longer than the file that holds it; inflated text and
    // profile chunks, which the picture never needs, are bounded too.
    if (!m_png->context || spng_set_png_buffer(m_png->context, m_file.data(), m_file.size()) ||
        spng_set_chunk_limits(m_png->context, m_file.size(), kPngChunkCacheLimit) ||
        spng_get_ihdr(m_png->context, &header))
    {
        return false;
    }
    m_width = header.width;
    m_height = header.height;
    // Kept because interlaced rows cannot be repacked as they arrive.
    m_png->interlaced = header.interlace_method != SPNG_INTERLACE_NONE;
    return true;
}

bool ImageDecoder::ReadJpegHeader()
{
    m_jpeg = std::make_unique<Jpeg>();
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (!m_jpeg->handle ||
        tjDecompressHeader3(m_jpeg->handle, m_file.data(), m_file.size(), &width, &height,
                            &subsampling, &colorspace) != 0 ||
        width <= 0 || height <= 0)
    {
        return false;
    }
    m_width = std::uint32_t(width);
    m_height = std::uint32_t(height);
    return true;
}

// Decodes row by row straight into the destination, so no second picture-sized
// buffer is needed. Interlaced rows arrive pass by pass, so their bytes are
// reordered only once every pass has written them.
bool ImageDecoder::DecodePng(std::uint32_t* pixels, std::size_t pitch)
{
    spng_ctx* context = m_png->context;
    // A null buffer with SPNG_DECODE_PROGRESSIVE only starts decoding, and the rows then come from
    // spng_decode_row; SPNG_DECODE_TRNS turns a tRNS chunk's transparency into alpha.
    if (spng_decode_image(context, nullptr, 0, SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0)
    {
        return false;
    }
    const std::size_t rowBytes = std::size_t(m_width) * 4;
    int result = 0;
    do
    {
        spng_row_info row{};
        result = spng_get_row_info(context, &row);
        // A row number beyond the height would write outside the destination, so it ends the loop
        // with result 0, which counts as failure below.
        if (result != 0 || row.row_num >= m_height)
        {
            break;
        }
        // Row n starts n * pitch pixels in.
        std::uint32_t* destination = pixels + row.row_num * pitch;
        result = spng_decode_row(context, destination, rowBytes);
        // The call that decodes the last row returns SPNG_EOI, so that row is repacked too.
        if ((result == 0 || result == SPNG_EOI) && !m_png->interlaced)
        {
            RgbaBytesToArgb(destination, m_width);
        }
    } while (result == 0);
    // Any other result, an early stop included, means a broken file.
    if (result != SPNG_EOI)
    {
        return false;
    }
    // Later passes fill in more pixels of rows already written, so all rows are repacked once,
    // after the last pass.
    if (m_png->interlaced)
    {
        for (std::uint32_t y = 0; y < m_height; ++y)
        {
            RgbaBytesToArgb(pixels + y * pitch, m_width);
        }
    }
    return true;
}

bool ImageDecoder::DecodeJpeg(std::uint32_t* pixels, std::size_t pitch)
{
    // libturbojpeg takes the pitch in bytes, four per pixel, and decodes at the header's full
    // size.
    return tjDecompress2(m_jpeg->handle, m_file.data(), m_file.size(),
                         reinterpret_cast<unsigned char*>(pixels), int(m_width), int(pitch * 4),
                         int(m_height), kJpegPixelFormat, 0) == 0;
}

} // namespace port::d3d8
