#pragma once

#include "port/d3d8/Device.h"
#include "port/d3d8/Types.h"

#include <memory>
#include <vector>

namespace port::d3d8
{

// The graphics adapter: what it offers and the device made on it.
class System
{
public:
    virtual ~System() = default;

    virtual AdapterIdentifier GetIdentifier() = 0;
    // False when the desktop mode cannot be read.
    virtual bool GetDesktopMode(DisplayMode& mode) = 0;
    // The full-screen modes, in the adapter's order.
    virtual std::vector<DisplayMode> GetModes() = 0;
    // Whether the adapter, showing adapterFormat, has depth-stencil surfaces of that format.
    virtual bool CheckDepthStencilFormat(Format adapterFormat, Format depthStencilFormat) = 0;
    // Whether a depth-stencil format goes with a back buffer of renderTargetFormat.
    virtual bool CheckDepthStencilMatch(Format adapterFormat, Format renderTargetFormat,
                                        Format depthStencilFormat) = 0;
    // The device for parameters.window; null on failure.
    virtual std::unique_ptr<Device> CreateDevice(const PresentParameters& parameters) = 0;
};

// The OpenGL system on SDL's video subsystem for the game window; null when video
// is not initialised.
std::unique_ptr<System> CreateSystem(SDL_Window* window);

} // namespace port::d3d8
