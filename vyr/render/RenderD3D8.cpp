/*
 * Sets up, keeps and recovers the device for RenderD3D8. Init makes the system with the factory,
 * logs the driver, and fills a windowed and a full-screen parameter set from the desktop and
 * display modes. It picks a depth format when needed, then creates the device, the shared
 * rectangle vertex buffer and the texture pages. Every later reset uses whichever set
 * m_fullscreenActive selects, then reapplies the virtual size and republishes the window's
 * letterbox mapping. BeginFrame and EndFrame bracket each scene through m_inFrame, skipping or
 * retrying frames while the device cannot draw.
 */
#include "vyr/render/RenderD3D8.h"

#include "port/win32/Cursor.h"
#include "port/win32/Time.h"
#include "port/win32/Window.h"
#include "vyr/core/Log.h"
#include "vyr/render/DeviceVertex.h"
#include "vyr/render/TexturePageList.h"

#include <algorithm>

namespace render
{

namespace
{

using port::d3d8::CooperativeLevel;
using port::d3d8::Format;
using port::d3d8::RenderState;
using port::d3d8::TransformKind;

// Pause after a failed reset inside BeginFrame, so a device that is still not ready is not retried
// every frame without rest.
constexpr std::uint32_t RetryResetSleepMs = 100;

core::Log& Log()
{
    return *core::Log::Instance();
}

// Orthographic projection of the box left..right, top..bottom, zNear..zFar onto the
// screen, for row vectors; y grows toward bottom.
port::d3d8::Matrix OrthoOffCenter(float left, float right, float bottom, float top, float zNear,
                                  float zFar)
{
    port::d3d8::Matrix projection;
    // With SetVirtualSize's call (0, width, height, 0) and width 800, x 0 maps to -1 and x 800 to
    // 1, while y 0 maps to 1 and y height to -1, so the top of the virtual screen is the top of
    // the view; z 0..1 passes through unchanged.
    projection(0, 0) = 2.0f / (right - left);
    projection(1, 1) = 2.0f / (top - bottom);
    projection(2, 2) = 1.0f / (zFar - zNear);
    projection(3, 0) = (left + right) / (left - right);
    projection(3, 1) = (top + bottom) / (bottom - top);
    projection(3, 2) = zNear / (zNear - zFar);
    return projection;
}

port::d3d8::PresentParameters BaseParameters(SDL_Window* window, int width, int height)
{
    // Fields both sets share: one back buffer of the asked size on the window, with an automatic
    // D24S8 depth-stencil that CheckDepthFormat may replace or turn off.
    port::d3d8::PresentParameters parameters;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = height;
    parameters.backBufferCount = 1;
    parameters.window = window;
    parameters.autoDepthStencil = true;
    parameters.depthStencilFormat = Format::D24S8;
    return parameters;
}

} // namespace

// Delegates with port::d3d8::CreateSystem as the factory.
RenderD3D8::RenderD3D8() : RenderD3D8(&port::d3d8::CreateSystem) {}

RenderD3D8::RenderD3D8(SystemFactory systemFactory) : m_systemFactory(std::move(systemFactory)) {}

RenderD3D8::~RenderD3D8() = default;

int RenderD3D8::FormatRank(Format format)
{
    switch (format)
    {
    case Format::A8R8G8B8:
        return 5;
    case Format::X8R8G8B8:
        return 4;
    case Format::A1R5G5B5:
        return 3;
    case Format::X1R5G5B5:
        return 2;
    case Format::R5G6B5:
        return 1;
    default:
        return 0;
    }
}

const char* RenderD3D8::FormatName(Format format)
{
    static constexpr const char* names[] = {"UNKNOWN",  "R5G6B5",   "X1R5G5B5",
                                            "A1R5G5B5", "X8R8G8B8", "A8R8G8B8"};
    // The names are indexed by rank, so their order must follow FormatRank: rank 5 gives
    // "A8R8G8B8" and any unranked format gives "UNKNOWN".
    return names[FormatRank(format)];
}

bool RenderD3D8::Init(SDL_Window* window, int width, int height, int bitsPerPixel, bool fullscreen)
{
    // The window and mode size must be stored first, because CreateSystemAndLogDriver,
    // ChooseFullscreenFormat and PublishClientMapping read them.
    m_windowWidth = width;
    m_windowHeight = height;
    m_window = window;
    if (!CreateSystemAndLogDriver())
    {
        return false;
    }
    const bool desktopKnown =
        m_system->GetDesktopMode(m_desktopMode) && m_desktopMode.format != Format::Unknown;
    // An unknown desktop mode fails only a windowed start; full screen goes on with whatever
    // m_desktopMode then holds.
    if (!desktopKnown)
    {
        Log().Write("Can't determine desktop video mode");
        if (!fullscreen)
        {
            return false;
        }
    }
    Log().Printf("Desktop Mode: %d x %d x %s\n", width, height, FormatName(m_desktopMode.format));
    m_windowedParameters = BaseParameters(window, width, height);
    m_windowedParameters.backBufferFormat = m_desktopMode.format;
    m_windowedParameters.swapEffect = port::d3d8::SwapEffect::Copy;

    m_fullscreenParameters = BaseParameters(window, width, height);
    m_fullscreenParameters.swapEffect = port::d3d8::SwapEffect::Flip;
    m_fullscreenParameters.windowed = false;
    m_fullscreenParameters.immediatePresent = true;
    Format fullscreenFormat = Format::Unknown;
    if (ChooseFullscreenFormat(bitsPerPixel, fullscreenFormat))
    {
        m_fullscreenParameters.backBufferFormat = fullscreenFormat;
    }
    else
    {
        // Without a mode of the exact size, full screen shows the picture scaled on the
        // desktop's own mode instead of failing.
        Log().Write("Can't find appropriate full screen video mode");
        m_fullscreenParameters.backBufferFormat = m_desktopMode.format;
        m_fullscreenParameters.scaleToDesktop = true;
        Log().Printf("Full screen: %d x %d scaled to the desktop's %d x %d", width, height,
                     m_desktopMode.width, m_desktopMode.height);
    }
    m_fullscreenActive = fullscreen;
    const port::d3d8::PresentParameters& active =
        fullscreen ? m_fullscreenParameters : m_windowedParameters;
    // Active formats ranked 3 or lower, the 16-bit and unranked ones, get a depth format checked
    // against the desktop; a 32-bit back buffer keeps the D24S8 from BaseParameters.
    if (FormatRank(active.backBufferFormat) <= 3)
    {
        CheckDepthFormat();
    }
    // A failure leaves m_device null, and the methods that test m_device then do nothing.
    m_device = m_system->CreateDevice(fullscreen ? m_fullscreenParameters : m_windowedParameters);
    if (!m_device)
    {
        Log().Write("Can't create D3D device");
        return false;
    }
    Log().Printf(
        "Mode: %d x %d x %s\n", width, height,
        FormatName((fullscreen ? m_fullscreenParameters : m_windowedParameters).backBufferFormat));
    // The rectangle buffer and the page list need the device, so they come after it; a failed
    // rectangle buffer is only logged and Init still succeeds.
    CreateRectVertexBuffer();
    m_pages = std::make_unique<TexturePageList>(m_device.get());
    PublishClientMapping();
    return true;
}

bool RenderD3D8::CreateSystemAndLogDriver()
{
    // A missing factory counts as a failed system.
    m_system = m_systemFactory ? m_systemFactory(m_window) : nullptr;
    if (!m_system)
    {
        Log().Write("Can't create D3D interface");
        return false;
    }
    const port::d3d8::AdapterIdentifier identifier = m_system->GetIdentifier();
    Log().Printf("D3D Driver: %s", identifier.driver.c_str());
    Log().Printf("Description: %s", identifier.description.c_str());
    Log().Printf("Version: %d.%d.%d.%d", identifier.version[0], identifier.version[1],
                 identifier.version[2], identifier.version[3]);
    return true;
}

// Only modes of exactly the Init size count, and with 16 bits per pixel the ranks above 3 are
// skipped. The highest rank wins and an equal rank keeps the first mode found: 800 x 600 modes in
// R5G6B5 and X8R8G8B8 give X8R8G8B8 at 32 bits but R5G6B5 at 16. Returns false when no ranked mode
// matches, leaving format untouched.
bool RenderD3D8::ChooseFullscreenFormat(int bitsPerPixel, Format& format)
{
    int bestRank = 0;
    for (const port::d3d8::DisplayMode& mode : m_system->GetModes())
    {
        const int rank = FormatRank(mode.format);
        if (mode.width != m_windowWidth || mode.height != m_windowHeight ||
            (bitsPerPixel == 16 && rank > FormatRank(Format::A1R5G5B5)))
        {
            continue;
        }
        if (rank > bestRank)
        {
            bestRank = rank;
            format = mode.format;
        }
    }
    return bestRank > 0;
}

void RenderD3D8::CheckDepthFormat()
{
    // Tries D24S8, D15S1 and then D24X4S4 against the desktop format and gives the first that
    // passes both checks to both parameter sets; if none passes, both sets drop the automatic
    // depth-stencil buffer.
    static constexpr struct
    {
        Format format;
        const char* message;
    } candidates[] = {
        {Format::D24S8, "Info: Set ZB format to D3DFMT_D24S8"},
        {Format::D15S1, "Info: Set ZB format to D3DFMT_D15S1"},
        {Format::D24X4S4, "Info: Set ZB format to D3DFMT_D24X4S4"},
    };
    const Format desktop = m_desktopMode.format;
    for (const auto& candidate : candidates)
    {
        if (m_system->CheckDepthStencilFormat(desktop, candidate.format) &&
            m_system->CheckDepthStencilMatch(desktop, desktop, candidate.format))
        {
            m_windowedParameters.depthStencilFormat = candidate.format;
            m_fullscreenParameters.depthStencilFormat = candidate.format;
            Log().Write(candidate.message);
            return;
        }
    }
    m_windowedParameters.autoDepthStencil = false;
    m_fullscreenParameters.autoDepthStencil = false;
    Log().Write("Info: Disable ZB");
}

void RenderD3D8::CreateRectVertexBuffer()
{
    // Four vertices hold one rectangle fan or one triangle; assigning m_rectVertexBuffer frees any
    // earlier buffer.
    m_rectVertexBuffer =
        m_device->CreateVertexBuffer(4 * sizeof(DeviceVertex), DeviceVertex::Format);
    if (!m_rectVertexBuffer)
    {
        Log().Write("Error: failed to create rect vertex buffer");
    }
}

bool RenderD3D8::ResetDevice()
{
    // The mapping is republished whether or not the reset succeeds, because it reads the window's
    // current rectangle.
    const bool reset =
        m_device->Reset(m_fullscreenActive ? m_fullscreenParameters : m_windowedParameters);
    PublishClientMapping();
    return reset;
}

// The picture is letterboxed into the size the window has now, whatever the
// mode asked for; the pointer is mapped back the same way.
void RenderD3D8::PublishClientMapping()
{
    const port::win32::Rect window = port::win32::GetWindowRect(m_window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    port::win32::ClientMapping mapping;
    // A mapping is computed only from a positive mode size and a positive window size; otherwise
    // the default ClientMapping is published. For a 1000 x 600 window and an 800 x 600 mode the
    // scale is min(1.25, 1) = 1, and the offsets are (1000 - 800) / 2 = 100 and 0, halved in
    // integers.
    if (m_windowWidth > 0 && m_windowHeight > 0 && width > 0 && height > 0)
    {
        mapping.scale = std::min(static_cast<float>(width) / m_windowWidth,
                                 static_cast<float>(height) / m_windowHeight);
        mapping.offsetX =
            static_cast<float>((width - static_cast<int>(m_windowWidth * mapping.scale)) / 2);
        mapping.offsetY =
            static_cast<float>((height - static_cast<int>(m_windowHeight * mapping.scale)) / 2);
    }
    port::win32::SetClientMapping(mapping);
}

void RenderD3D8::Restore()
{
    if (!m_system || !m_device)
    {
        return;
    }
    // The reset below runs whether or not the device reports itself lost; the loss is only logged.
    if (m_device->TestCooperativeLevel() == CooperativeLevel::DeviceLost)
    {
        Log().Write("D3D device lost");
    }
    Log().Write("Resetting D3D device");
    if (!ResetDevice())
    {
        Log().Write("Can't reset D3D device");
    }
    // Puts the projection, the identity world and view, depth off and the full clip back on the
    // device after the reset.
    SetVirtualSize(m_virtualWidth, m_virtualHeight);
}

// Mode and size changes are accepted without touching the device.
bool RenderD3D8::SetMode(int, int, int, bool)
{
    return true;
}

bool RenderD3D8::Resize(int, int)
{
    return true;
}

// Always reports success, since a failed reset is only logged inside Restore; the rectangle buffer
// is made again after the reset.
bool RenderD3D8::SetFullscreen(bool fullscreen)
{
    m_fullscreenActive = fullscreen;
    Restore();
    if (m_device)
    {
        CreateRectVertexBuffer();
    }
    return true;
}

void RenderD3D8::BeginFrame()
{
    // Cleared first so EndFrame presents nothing for a skipped frame.
    m_inFrame = false;
    if (!m_device)
    {
        return;
    }
    const CooperativeLevel level = m_device->TestCooperativeLevel();
    // A lost device skips the frame; one that can be reset is reset here, and a failed reset waits
    // RetryResetSleepMs before skipping.
    if (level == CooperativeLevel::DeviceLost)
    {
        return;
    }
    if (level == CooperativeLevel::DeviceNotReset)
    {
        if (!ResetDevice())
        {
            port::win32::Sleep(RetryResetSleepMs);
            return;
        }
        SetVirtualSize(m_virtualWidth, m_virtualHeight);
        Log().Write("device->Reset done from within BeginScene");
    }
    // Refreshed every frame, so a window resized between frames is letterboxed again.
    PublishClientMapping();
    m_device->BeginScene();
    m_inFrame = true;
    ApplyFrameStates();
}

void RenderD3D8::ApplyFrameStates()
{
    using port::d3d8::StageState;
    // Alpha test with reference 1 and GreaterEqual discards pixels whose alpha is 0; rectangle and
    // triangle draws turn the test off again.
    m_device->SetRenderState(RenderState::AlphaTestEnable, 1);
    m_device->SetRenderState(RenderState::AlphaRef, 1);
    m_device->SetRenderState(RenderState::AlphaFunc,
                             static_cast<std::uint32_t>(port::d3d8::Compare::GreaterEqual));
    // Texture coordinates outside 0..1 clamp to the edge texels.
    const auto clamp = static_cast<std::uint32_t>(port::d3d8::Address::Clamp);
    m_device->SetTextureStageState(0, StageState::AddressU, clamp);
    m_device->SetTextureStageState(0, StageState::AddressV, clamp);
    SetBlendMode(1);
    SetFilter(1);
}

void RenderD3D8::EndFrame()
{
    // Only a frame opened by BeginFrame is ended and presented.
    if (!m_device || !m_inFrame)
    {
        return;
    }
    m_device->EndScene();
    m_device->Present();
    m_inFrame = false;
}

void RenderD3D8::Clear()
{
    if (m_device)
    {
        m_device->Clear(port::d3d8::clear::Target, 0xff000000, 1.0f, 0);
    }
}

void RenderD3D8::Reset()
{
    if (!m_device)
    {
        return;
    }
    // Resets without checking the cooperative level, then reapplies the virtual size as Restore
    // does.
    Log().Write("Restting D3D device");
    ResetDevice();
    SetVirtualSize(m_virtualWidth, m_virtualHeight);
}

void RenderD3D8::SetVirtualSize(float width, float height)
{
    // Without a device nothing is stored, not even the size.
    if (!m_device)
    {
        return;
    }
    m_virtualWidth = width;
    m_virtualHeight = height;
    m_device->SetTransform(TransformKind::Projection,
                           OrthoOffCenter(0.0f, width, height, 0.0f, 0.0f, 1.0f));
    m_device->SetTransform(TransformKind::World, port::d3d8::Matrix{});
    m_device->SetTransform(TransformKind::View, port::d3d8::Matrix{});
    m_device->SetRenderState(RenderState::ZEnable, 0);
    // The clip starts as the whole virtual screen.
    SetClipRect(math::Rect(0.0f, 0.0f, width, height));
}

} // namespace render
