#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Color.h"
#include "vyr/math/Matrix.h"
#include "vyr/math/Point.h"
#include "vyr/math/Quad.h"
#include "vyr/math/Rect.h"
#include "vyr/render/IIndexBuffer.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/IVertexBuffer.h"

#include <memory>

struct SDL_Window;

namespace io
{
class IStream;
}

namespace render
{

class Image;
class TextureD3D8;
class Tile;

// The 2-D drawing interface. Coordinates are virtual-screen units (origin top left,
// y down) before the world and view transforms. Created objects belong to the caller.
class IRender
{
public:
    virtual ~IRender() = default;

    // Frames and the device.
    // The neutral bodies here: Init fails, IsInFrame is true, the others do nothing.
    virtual bool Init(SDL_Window* window, int width, int height, int bitsPerPixel, bool fullscreen);
    virtual void Restore() {}
    virtual bool SetMode(int width, int height, int bitsPerPixel, bool fullscreen) = 0;
    virtual bool Resize(int width, int height) = 0;
    virtual bool SetFullscreen(bool fullscreen) = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void Clear() = 0;
    virtual void Reset() = 0;
    virtual bool IsInFrame() const { return true; }
    virtual void SetTexelBytes(int bytes);
    // Maps width x height units onto the whole back buffer; resets world, view and clip.
    virtual void SetVirtualSize(float width, float height) = 0;

    // Transforms. Multiply: the given matrix acts on a point first.
    virtual void PushWorld() = 0;
    virtual void PopWorld() = 0;
    virtual void SetWorld(const math::Matrix& matrix) = 0;
    virtual void MultiplyWorld(const math::Matrix& matrix) = 0;
    virtual math::Matrix GetWorld() const = 0;
    virtual void PushView() = 0;
    virtual void PopView() = 0;
    virtual void SetView(const math::Matrix& matrix) = 0;
    virtual void MultiplyView(const math::Matrix& matrix) = 0;
    virtual math::Matrix GetView() const = 0;

    // Textures.
    virtual std::unique_ptr<ITexture> CreatePageTexture(const Image& image) = 0;
    virtual std::unique_ptr<ITexture> LoadTexture(core::ptr<io::IStream> stream) = 0;
    virtual std::unique_ptr<ITexture> CreateTexture(int width, int height) = 0;
    virtual void ReleaseUnusedPages() = 0;

    // Blend modes 0..6 and filters 0..3.
    virtual void SetBlendMode(int mode) = 0;
    virtual void SetFilter(int filter) = 0;
    virtual int GetBlendMode() const = 0;
    virtual int GetFilter() const = 0;

    // Clipping, in world space.
    virtual void SetClipRect(const math::Rect& rect) = 0;
    virtual void DisableClip() = 0;
    virtual math::Rect GetClipRect() const = 0;
    virtual void PushClip() = 0;
    virtual void PopClip() = 0;

    // The stencil mask: ClearMask and EnableMask, then what is drawn between BeginMask
    // and EndMask sets the mask, what is drawn after EndMask shows only inside it,
    // until DisableMask.
    virtual void EnableMask() {}
    virtual void DisableMask() {}
    virtual void ClearMask() {}
    virtual void BeginMask() {}
    virtual void EndMask() {}

    // Drawing.
    virtual void DrawTriangle(const math::Point& p0, const math::Point& p1, const math::Point& p2,
                              const math::Color& color) = 0;
    virtual void FillRect(const math::Rect& rect, const math::Color& color) = 0;
    virtual void DrawTexture(const math::Rect& destination, const math::Color& color,
                             ITexture* texture, const math::Rect& source) = 0;
    virtual void DrawTile(const math::Rect& destination, const Tile& tile) = 0;
    virtual void FillQuad(const math::Quad& quad, const math::Color& color) = 0;
    virtual void DrawTextureQuad(const math::Quad& quad, const math::Color& color,
                                 TextureD3D8* texture, const math::Rect& texCoords) = 0;
    virtual void DrawTileQuad(const math::Quad& quad, const Tile& tile) = 0;
    virtual void DrawDualTextureQuad(const math::Quad& quad, const math::Color& color1,
                                     TextureD3D8* texture1, const math::Rect& texCoords,
                                     const math::Color& color2, TextureD3D8* texture2) = 0;

    // Buffers.
    virtual std::unique_ptr<IVertexBuffer> CreateVertexBuffer(unsigned count) = 0;
    virtual void DrawVertexBuffer(IVertexBuffer* buffer, ITexture* texture) = 0;
    virtual std::unique_ptr<IIndexBuffer> CreateIndexBuffer(int count) = 0;
    virtual void DrawIndexed(IVertexBuffer* vertices, IIndexBuffer* indices, ITexture* texture) = 0;

    // Colour modulation: while on, draws take the modulation colour and alpha.
    virtual void MultiplyColor(const math::Color& color);
    virtual void ResetColor() {}
    virtual void MultiplyAlpha(float alpha);
    virtual void ResetAlpha() {}
    virtual void PushColor() {}
    virtual void PopColor() {}

    // Shows a stand-alone texture as the hardware cursor; an empty pointer hides it.
    virtual void SetCursor(core::ptr<ITexture> texture);
};

} // namespace render
