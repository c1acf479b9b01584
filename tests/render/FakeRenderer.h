#pragma once

#include "tests/render/FakeDevice.h"
#include "vyr/core/Log.h"
#include "vyr/render/RenderD3D8.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace render::testing
{

// Keeps the log's lines for a test.
class LogCapture : public core::Log::Writer
{
public:
    void Write(const std::string& message) override { lines->push_back(message); }
    void Write(const char* message) override { lines->push_back(message); }

    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
};

// A RenderD3D8 on a FakeSystem, with the log captured.
struct FakeRenderer
{
    FakeRenderer()
    {
        // The renderer asks once, at Init, and then owns the system.
        renderer = std::make_unique<RenderD3D8>(
            [this] { return std::unique_ptr<port::d3d8::System>(std::move(pendingSystem)); });
        auto* capture = new LogCapture;
        log = capture->lines;
        core::Log::Instance()->SetWriter(capture);
    }
    ~FakeRenderer() { core::Log::Instance()->SetWriter(nullptr); }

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

    bool Logged(const std::string& line) const
    {
        return std::find(log->begin(), log->end(), line) != log->end();
    }

    std::unique_ptr<FakeSystem> pendingSystem = std::make_unique<FakeSystem>();
    FakeSystem* system = pendingSystem.get();
    std::unique_ptr<RenderD3D8> renderer;
    std::shared_ptr<std::vector<std::string>> log;
};

} // namespace render::testing
