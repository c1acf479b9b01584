#pragma once

#include "bench/OffscreenRenderer.h"
#include "vyr/core/Ptr.h"
#include "vyr/gui/Container.h"
#include "vyr/gui/WindowTypes.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <tinyxml.h>

namespace bench
{

// The renderer on the benchmark window at an 800 x 600 virtual screen.
// A benchmark derives its scene from it and reaches it through ReadyScene.
template <class R = render::RenderD3D8> class BasicBenchScene
{
public:
    BasicBenchScene()
    {
        if (offscreen.ready)
        {
            offscreen.Renderer().SetVirtualSize(800, 600);
        }
    }

    // Waits for the GPU outside the measured time.
    void Finish(benchmark::State& state) { FinishUntimed(state); }

    BasicOffscreenRenderer<R> offscreen;
};

using BenchScene = BasicBenchScene<>;

// The scene S, made on first use, or null after skipping the benchmark when
// there is no OpenGL window.
template <class S> S* ReadyScene(benchmark::State& state)
{
    static S scene;
    if (!scene.offscreen.ready)
    {
        state.SkipWithError("no OpenGL window");
        return nullptr;
    }
    return &scene;
}

// Puts the repository behind the loader, for the game's fonts and pictures,
// and registers the window types.
inline void UseGameData()
{
    const std::filesystem::path repository =
        std::filesystem::path(VYR_TEST_DATA_DIR).parent_path().parent_path();
    io::Loader::Instance()->AddSource(
        core::ptr<io::Loader::Source>(new io::FileSystemSource(repository.string() + "/")));
    gui::RegisterWindowTypes();
}

// A container built from its XML.
inline core::ptr<gui::Window> BuildScreen(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    return core::ptr<gui::Window>(new gui::Container(document.RootElement()));
}

} // namespace bench
