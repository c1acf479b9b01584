#pragma once

#include "tests/render/FakeDevice.h"
#include "tests/support/LogCapture.h"
#include "vyr/render/RenderD3D8.h"

#include <memory>
#include <string>

namespace render::testing
{

// A RenderD3D8 on a FakeSystem, with the log captured.
struct FakeRenderer
{
    FakeRenderer()
    {
        // The renderer asks once, at Init, and then owns the system.
        renderer = std::make_unique<RenderD3D8>(
            [this](SDL_Window*)
            { return std::unique_ptr<port::d3d8::System>(std::move(pendingSystem)); });
    }

    FakeRenderer(const FakeRenderer&) = delete;
    FakeRenderer& operator=(const FakeRenderer&) = delete;

    // Init on an 800 x 600 back buffer, then the virtual screen as the game sets it.
    bool Init(bool fullscreen = false, int bitsPerPixel = 32)
    {
        const bool created = renderer->Init(nullptr, 800, 600, bitsPerPixel, fullscreen);
        if (created)
        {
            renderer->SetVirtualSize(800, 600);
        }
        return created;
    }

    FakeDevice& Device() const { return *system->device; }

    bool Logged(const std::string& line) const { return log.Contains(line); }

    std::unique_ptr<FakeSystem> pendingSystem = std::make_unique<FakeSystem>();
    FakeSystem* system = pendingSystem.get();
    std::unique_ptr<RenderD3D8> renderer;
    // Last, so that the renderer's own end is not logged.
    testsupport::LogCapture log;
};

} // namespace render::testing
