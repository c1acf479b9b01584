#pragma once

#include "vyr/core/Ptr.h"

#include <cstdint>
#include <memory>
#include <string>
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

class BaseTextureD3D8;
class ITexture;
class Image;

// The renderer's shared texture pages: every picture loaded by name becomes
// a region of one of them. Pages are made when no page has room and deleted
// only by ReleaseUnusedPages.
class TexturePageList
{
public:
    static constexpr std::uint32_t kPageSize = 1024;

    // Pages get their device textures from the device; without one they hold
    // none (their pictures are placed but not kept).
    explicit TexturePageList(port::d3d8::Device* device);
    ~TexturePageList();

    TexturePageList(const TexturePageList&) = delete;
    TexturePageList& operator=(const TexturePageList&) = delete;

    // The image copied into the first page with room, or into a new page: a
    // square page of kPageSize, or a page of the image's size when the image
    // is wider or taller than half of that. Null when it is larger than a
    // page, and when the device cannot make the new page's texture (logged).
    std::unique_ptr<ITexture> CreatePageTexture(const Image& image);

    // Decodes a PNG or JPEG picture, framed by a transparent border, onto a
    // page. Null for an empty pointer, and for a stream that holds no picture
    // that fits a page.
    std::unique_ptr<ITexture> LoadTexture(const core::ptr<io::IStream>& stream);

    // Frees the regions no texture uses any more and deletes the pages left
    // empty.
    void ReleaseUnusedPages();

    std::size_t GetPageCount() const { return m_pages.size(); }
    BaseTextureD3D8* GetPage(std::size_t index) const { return m_pages[index].get(); }

private:
    // The same; the log names the picture by `name`, or by its size when empty.
    std::unique_ptr<ITexture> CreatePageTexture(const Image& image, const std::string& name);
    std::unique_ptr<BaseTextureD3D8> NewPageFor(const Image& image) const;
    std::unique_ptr<ITexture> PlaceOn(BaseTextureD3D8& page, const Image& image);
    bool ReleaseFirstEmptyPage();

    port::d3d8::Device* m_device;
    std::vector<std::unique_ptr<BaseTextureD3D8>> m_pages;
};

} // namespace render
