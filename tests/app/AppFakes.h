#pragma once

// Stand-ins for the platform, renderer, sound device and mouse that record
// what the application asks of them, in one list shared with the log.

#include "tests/support/FakeDevices.h"
#include "tests/support/NullRender.h"
#include "tests/support/NullTexture.h"
#include "tests/support/RecordingScriptEngine.h"
#include "tests/support/SettableMouse.h"
#include "vyr/core/Log.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/Tile.h"

#include <string>
#include <vector>

namespace app_test
{

using testsupport::Events;
using testsupport::FakePlatform;
using testsupport::FakeSoundDevice;

class RecordingLogWriter : public core::Log::Writer
{
public:
    void Write(const std::string& message) override { Events::Add("log: " + message); }
    void Write(const char* message) override { Events::Add(std::string("log: ") + message); }
};

// Loads every stream that exists as a texture; records frames, virtual
// size, page releases and drawn tiles.
class FakeRender : public testsupport::NullRender
{
public:
    struct DrawnTile
    {
        math::Rect destination;
        render::ITexture* texture = nullptr;
    };

    bool SetMode(int, int, int, bool) override { return true; }
    bool Resize(int, int) override { return true; }
    bool SetFullscreen(bool) override { return true; }
    void BeginFrame() override { Events::Add("render.BeginFrame"); }
    void EndFrame() override { Events::Add("render.EndFrame"); }
    void SetVirtualSize(float width, float height) override
    {
        Events::Add("render.SetVirtualSize(" + std::to_string(static_cast<int>(width)) + ", " +
                    std::to_string(static_cast<int>(height)) + ")");
    }

    std::unique_ptr<render::ITexture> CreatePageTexture(const render::Image&) override
    {
        return std::make_unique<testsupport::NullTexture>();
    }
    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream> stream) override
    {
        return stream ? std::make_unique<testsupport::NullTexture>() : nullptr;
    }
    std::unique_ptr<render::ITexture> CreateTexture(int, int) override
    {
        return std::make_unique<testsupport::NullTexture>();
    }
    void ReleaseUnusedPages() override { Events::Add("render.ReleaseUnusedPages"); }

    void DrawTile(const math::Rect& destination, const render::Tile& tile) override
    {
        Events::Add("render.DrawTile");
        drawnTiles.push_back({destination, tile.GetTexture().Get()});
    }

    std::vector<DrawnTile> drawnTiles;
};

class FakeMouse : public testsupport::SettableMouse
{
public:
    void Update() override { Events::Add("mouse.Update"); }
};

// Evaluates nothing; records the code and functions it is given among the
// other events, as "script.Eval(code)".
class FakeScriptEngine : public testsupport::RecordingScriptEngine
{
public:
    void Record(const std::string& entry) override { Events::Add("script." + entry); }
};

} // namespace app_test
