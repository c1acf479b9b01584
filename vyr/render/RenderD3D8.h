/*
 * Declares the device renderer whose set-up, frames and resets live in RenderD3D8.cpp and whose
 * primitives and buffers live in RenderD3D8Draw.cpp. It owns the system, the device, the rectangle
 * vertex buffer and the texture pages. The two present-parameter sets, the virtual size and the
 * colour state are the state its methods share. Init must succeed before anything is drawn, since
 * every drawing path first checks the device.
 */
#pragma once

#include "port/d3d8/Device.h"
#include "port/d3d8/System.h"
#include "vyr/render/Render.h"

#include <functional>
#include <memory>
#include <vector>

namespace render
{

class TexturePageList;

// The renderer on the port::d3d8 device: device set-up and loss, frames, the
// virtual screen, drawing states and primitives, buffers and textures.
class RenderD3D8 : public Render::Implementation
{
public:
    using SystemFactory = std::function<std::unique_ptr<port::d3d8::System>(SDL_Window*)>;

    // Without a device until Init; Init makes its system for the game window with
    // the factory (by default the OpenGL one).
    RenderD3D8();
    // The factory is only stored here; Init calls it with the window.
    explicit RenderD3D8(SystemFactory systemFactory);
    ~RenderD3D8() override;

    RenderD3D8(const RenderD3D8&) = delete;
    RenderD3D8& operator=(const RenderD3D8&) = delete;

    // Keeps the window, size and bits per pixel for full-screen mode matching and the letterbox
    // mapping; false when the system, the desktop mode (windowed only) or the device fails.
    bool Init(SDL_Window* window, int width, int height, int bitsPerPixel,
              bool fullscreen) override;
    void Restore() override;
    // Accepted with no effect on the device.
    bool SetMode(int width, int height, int bitsPerPixel, bool fullscreen) override;
    bool Resize(int width, int height) override;
    // Switches the active parameter set and resets the device with it.
    bool SetFullscreen(bool fullscreen) override;
    // Skips the frame while the device is lost or cannot yet be reset.
    void BeginFrame() override;
    void EndFrame() override;
    void Clear() override;
    void Reset() override;
    // True only between a BeginFrame that reached BeginScene and the matching EndFrame.
    bool IsInFrame() const override { return m_inFrame; }
    void SetTexelBytes(int bytes) override { m_texelBytes = bytes; }
    // Sets an orthographic screen of width x height units, origin at the top left, clipped to its
    // full area; it is reapplied after each reset.
    void SetVirtualSize(float width, float height) override;

    void PushWorld() override;
    void PopWorld() override;
    void SetWorld(const math::Matrix& matrix) override;
    void MultiplyWorld(const math::Matrix& matrix) override;
    math::Matrix GetWorld() const override;
    void PushView() override;
    void PopView() override;
    void SetView(const math::Matrix& matrix) override;
    void MultiplyView(const math::Matrix& matrix) override;
    math::Matrix GetView() const override;

    std::unique_ptr<ITexture> CreatePageTexture(const Image& image) override;
    std::unique_ptr<ITexture> LoadTexture(core::ptr<io::IStream> stream) override;
    std::unique_ptr<ITexture> CreateTexture(int width, int height) override;
    void ReleaseUnusedPages() override;
    // A stand-alone texture of the picture, copied into a power-of-two square when needed.
    std::unique_ptr<ITexture> CreateTextureFromImageFile(core::ptr<io::IStream> stream);

    void SetBlendMode(int mode) override;
    void SetFilter(int filter) override;
    int GetBlendMode() const override { return m_blendMode; }
    int GetFilter() const override { return m_filter; }

    void SetClipRect(const math::Rect& rect) override;
    void DisableClip() override;
    math::Rect GetClipRect() const override { return m_clipRect; }
    void PushClip() override;
    void PopClip() override;

    void EnableMask() override;
    void DisableMask() override;
    void ClearMask() override;
    void BeginMask() override;
    void EndMask() override;

    void DrawTriangle(const math::Point& p0, const math::Point& p1, const math::Point& p2,
                      const math::Color& color) override;
    void FillRect(const math::Rect& rect, const math::Color& color) override;
    void DrawTexture(const math::Rect& destination, const math::Color& color, ITexture* texture,
                     const math::Rect& source) override;
    void DrawTile(const math::Rect& destination, const Tile& tile) override;
    void FillQuad(const math::Quad& quad, const math::Color& color) override;
    void DrawTextureQuad(const math::Quad& quad, const math::Color& color, TextureD3D8* texture,
                         const math::Rect& texCoords) override;
    void DrawTileQuad(const math::Quad& quad, const Tile& tile) override;
    void DrawDualTextureQuad(const math::Quad& quad, const math::Color& color1,
                             TextureD3D8* texture1, const math::Rect& texCoords,
                             const math::Color& color2, TextureD3D8* texture2) override;

    // A count of 0 becomes 4; a buffer object is returned even when the device buffer fails, and
    // drawing then skips it.
    std::unique_ptr<IVertexBuffer> CreateVertexBuffer(unsigned count) override;
    void DrawVertexBuffer(IVertexBuffer* buffer, ITexture* texture) override;
    // Prefers 16-bit indices and falls back to 32-bit; a negative count gives capacity 0 and no
    // device buffer.
    std::unique_ptr<IIndexBuffer> CreateIndexBuffer(int count) override;
    void DrawIndexed(IVertexBuffer* vertices, IIndexBuffer* indices, ITexture* texture) override;

    void MultiplyColor(const math::Color& color) override;
    void ResetColor() override;
    void MultiplyAlpha(float alpha) override;
    void ResetAlpha() override;
    void PushColor() override;
    void PopColor() override;

    // Not offered by this renderer: the game draws its cursor itself.
    void SetCursor(core::ptr<ITexture> texture) override;

    // The device, null before a successful Init; textures and buffers are made on it.
    port::d3d8::Device* GetDevice() const { return m_device.get(); }

    // Display formats compared by rank: A8R8G8B8 5 down to R5G6B5 1, others 0.
    static int FormatRank(port::d3d8::Format format);
    static const char* FormatName(port::d3d8::Format format);

private:
    // The colour override: colorActive replaces the whole draw colour with color, alphaActive
    // replaces only its alpha; DrawColor and DrawVertexBuffer read it.
    struct ColorState
    {
        bool colorActive = false;
        bool alphaActive = false;
        math::Color color;
    };

    bool CreateSystemAndLogDriver();
    // Picks the best-ranked format among display modes of exactly the Init size.
    bool ChooseFullscreenFormat(int bitsPerPixel, port::d3d8::Format& format);
    void CheckDepthFormat();
    void CreateRectVertexBuffer();
    bool ResetDevice();
    void ApplyFrameStates();
    void PublishClientMapping();

    math::Color DrawColor(const math::Color& color) const;
    // Writes the four corners into the shared rectangle buffer; false when the buffer is missing
    // or cannot be locked.
    bool FillRectVertices(const math::Rect& destination, const math::Color& color,
                          const math::Rect& texCoords);
    void SetRectDrawStates();
    void DrawRectVertices(port::d3d8::Texture* texture);
    void SetClipPlanes();
    void BindTexture(int stage, ITexture* texture);

    SystemFactory m_systemFactory;
    std::unique_ptr<port::d3d8::System> m_system;
    // Null until Init succeeds.
    std::unique_ptr<port::d3d8::Device> m_device;
    SDL_Window* m_window = nullptr;
    // The mode size asked at Init; full-screen modes must match it and the letterbox mapping
    // scales it into the window.
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    // The virtual screen size, reapplied by SetVirtualSize after every reset.
    float m_virtualWidth = 0.0f;
    float m_virtualHeight = 0.0f;
    std::vector<port::d3d8::Matrix> m_worldStack;
    std::vector<port::d3d8::Matrix> m_viewStack;
    int m_texelBytes = 4;
    math::Rect m_clipRect;
    bool m_clipEnabled = false;
    std::vector<math::Rect> m_clipStack;
    // Set only by a successful BeginFrame and cleared by EndFrame or the next BeginFrame.
    bool m_inFrame = false;
    // Read in Init; its format is the windowed back buffer, the full-screen fallback and the
    // format that depth candidates are checked against.
    port::d3d8::DisplayMode m_desktopMode;
    // Two ready parameter sets; m_fullscreenActive picks which one device creation and every reset
    // use.
    port::d3d8::PresentParameters m_windowedParameters;
    port::d3d8::PresentParameters m_fullscreenParameters;
    bool m_fullscreenActive = false;
    // Shared by rectangle and triangle draws, refilled on each draw and remade by SetFullscreen.
    std::unique_ptr<port::d3d8::VertexBuffer> m_rectVertexBuffer;
    ColorState m_colorState;
    std::vector<ColorState> m_colorStack;
    int m_blendMode = 0;
    int m_filter = 0;
    // Created on the device at the end of a successful Init.
    std::unique_ptr<TexturePageList> m_pages;
};

} // namespace render
