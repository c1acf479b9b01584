#pragma once

#include "port/d3d8/System.h"

#include <SDL2/SDL_video.h>
#include <cstdint>

namespace port::d3d8
{

// The adapter behind SDL's first display and its OpenGL driver. The driver is
// asked through the game window's own context, which the window's device then
// takes over.
class GlSystem : public System
{
public:
    explicit GlSystem(SDL_Window* window);
    ~GlSystem() override;

    GlSystem(const GlSystem&) = delete;
    GlSystem& operator=(const GlSystem&) = delete;

    // Empty texts without a window or a context.
    AdapterIdentifier GetIdentifier() override;
    bool GetDesktopMode(DisplayMode& mode) override;
    std::vector<DisplayMode> GetModes() override;
    bool CheckDepthStencilFormat(Format adapterFormat, Format depthStencilFormat) override;
    bool CheckDepthStencilMatch(Format adapterFormat, Format renderTargetFormat,
                                Format depthStencilFormat) override;
    std::unique_ptr<Device> CreateDevice(const PresentParameters& parameters) override;

private:
    SDL_Window* m_window;
    SDL_GLContext m_context = nullptr; // made by GetIdentifier until a device takes it
};

// The display format of an SDL pixel format (Format::Unknown for the others).
Format FromSdlPixelFormat(std::uint32_t pixelFormat);

// Up to four numbers read from an OpenGL version text ("4.5 (Compatibility Profile)
// Mesa 22.3.6" gives 4, 5, 22, 3).
std::array<int, 4> ParseVersionNumbers(const char* text);

} // namespace port::d3d8
