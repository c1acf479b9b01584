/*
 * Answers adapter queries for SDL's first display through SDL video calls and the OpenGL driver,
 * and makes the device. GetIdentifier makes a context on the game window the first time it is
 * asked and keeps it. CreateDevice hands that context to the device made for the same window,
 * after which the system no longer holds it, so the destructor deletes only a context that no
 * device took. A device for any other window is left to make its own context.
 */
#include "port/d3d8/GlSystem.h"

#include "port/d3d8/GlDevice.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <cctype>
#include <utility>

namespace port::d3d8
{

namespace
{

constexpr int DefaultDisplay = 0;

std::string GlString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // A null answer from glGetString becomes an empty text.
    return text != nullptr ? text : "";
}

} // namespace

std::unique_ptr<System> CreateSystem(SDL_Window* window)
{
    // Without SDL's video subsystem no window context can be made, so no system is returned.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        return nullptr;
    }
    return std::make_unique<GlSystem>(window);
}

Format FromSdlPixelFormat(std::uint32_t pixelFormat)
{
    switch (pixelFormat)
    {
    case SDL_PIXELFORMAT_ARGB8888:
        return Format::A8R8G8B8;
    case SDL_PIXELFORMAT_RGB888:
        return Format::X8R8G8B8;
    case SDL_PIXELFORMAT_ARGB1555:
        return Format::A1R5G5B5;
    case SDL_PIXELFORMAT_RGB555:
        return Format::X1R5G5B5;
    case SDL_PIXELFORMAT_RGB565:
        return Format::R5G6B5;
    default:
        return Format::Unknown;
    }
}

std::array<int, 4> ParseVersionNumbers(const char* text)
{
    std::array<int, 4> numbers{};
    std::size_t found = 0;
    // Skips every non-digit and reads each run of digits as one number, stopping after four; e.g.
    // "2.1 Mesa" gives 2, 1, 0, 0, as unfilled slots stay zero, and a null text gives all zeros.
    for (const char* p = text; p != nullptr && *p != '\0' && found < numbers.size();)
    {
        if (!std::isdigit(static_cast<unsigned char>(*p)))
        {
            ++p;
            continue;
        }
        int value = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        {
            value = value * 10 + (*p - '0');
        }
        numbers[found++] = value;
    }
    return numbers;
}

GlSystem::GlSystem(SDL_Window* window) : m_window(window) {}

GlSystem::~GlSystem()
{
    if (m_context != nullptr)
    {
        SDL_GL_DeleteContext(m_context);
    }
}

AdapterIdentifier GlSystem::GetIdentifier()
{
    // The driver answers only through a context: the one the device will draw with.
    AdapterIdentifier identifier;
    if (m_context == nullptr && m_window != nullptr)
    {
        m_context = SDL_GL_CreateContext(m_window);
    }
    // Making the context current is what lets the glGetString calls below ask this driver; on
    // failure the identifier keeps its empty texts and zero version.
    if (m_context == nullptr || SDL_GL_MakeCurrent(m_window, m_context) != 0)
    {
        return identifier;
    }
    identifier.driver = GlString(GL_VENDOR);
    identifier.description = GlString(GL_RENDERER);
    identifier.version = ParseVersionNumbers(GlString(GL_VERSION).c_str());
    return identifier;
}

bool GlSystem::GetDesktopMode(DisplayMode& mode)
{
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(DefaultDisplay, &desktop) != 0)
    {
        return false;
    }
    mode = {desktop.w, desktop.h, FromSdlPixelFormat(desktop.format)};
    return true;
}

std::vector<DisplayMode> GlSystem::GetModes()
{
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(DefaultDisplay);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode;
        // A mode SDL cannot read is skipped, so the list can be shorter than the count.
        if (SDL_GetDisplayMode(DefaultDisplay, i, &mode) == 0)
        {
            modes.push_back({mode.w, mode.h, FromSdlPixelFormat(mode.format)});
        }
    }
    return modes;
}

bool GlSystem::CheckDepthStencilFormat(Format, Format depthStencilFormat)
{
    // The back buffer's depth-stencil surface is always 24-bit depth with 8-bit stencil.
    return depthStencilFormat == Format::D24S8;
}

bool GlSystem::CheckDepthStencilMatch(Format, Format, Format depthStencilFormat)
{
    // Same rule as CheckDepthStencilFormat; the adapter and render-target formats make no
    // difference.
    return depthStencilFormat == Format::D24S8;
}

std::unique_ptr<Device> GlSystem::CreateDevice(const PresentParameters& parameters)
{
    if (parameters.window != m_window)
    {
        return GlDevice::Create(parameters);
    }
    // std::exchange clears m_context, so the destructor leaves the device's context alone and a
    // later GetIdentifier makes a new one.
    return GlDevice::Create(parameters, std::exchange(m_context, nullptr));
}

} // namespace port::d3d8
