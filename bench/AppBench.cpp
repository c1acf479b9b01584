// layer: velmora_app
// Start-up to the first presented frame, split into its parts, beside what no
// start-up can avoid: an SDL window with a GL context, the Ruby interpreter,
// and reading and decoding the data. Ruby and the engine's services start
// once per process, so every benchmark but the data one needs a process of
// its own:
//     SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy bench_AppBench --benchmark_filter=<name>
// BM_EmptyFrame starts the game first and then times its frames without a
// frame-rate limit; BM_SceneSwitch times the scene switches of the screens'
// handlers, BM_PlayScreenSwitch a switch to the play screen beside
// BM_PlayScreenPreloadAlone, the loading of its preload list without any
// screen (one run of both: --benchmark_filter=PlayScreen[SP]), and
// BM_PlayScreenFrame the frames of the play screen once the
// first level's board is full.

#include "app/PreloadList.h"
#include "app/RJApp.h"
#include "app/ResourceText.h"
#include "tests/support/TempFolder.h"
#include "vyr/audio/SampleCache.h"
#include "vyr/platform/Platform.h"
#include "vyr/platform/PlatformWin32.h"
#include "vyr/render/Render.h"
#include "vyr/render/RenderD3D8.h"
#include "vyr/render/TextureManager.h"
#include "vyr/script/Engine.h"
#include "vyr/script/EngineRuby.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ruby.h>
#include <spng.h>
#include <tinyxml.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// False, with the benchmark skipped, when another benchmark of this process
// has already started the services.
bool ClaimProcess(benchmark::State& state)
{
    static bool claimed = false;
    if (claimed)
    {
        state.SkipWithError("needs a process of its own: --benchmark_filter=<name>");
        return false;
    }
    claimed = true;
    return true;
}

// The working folder of a game run: a copy of the game's data, a home
// folder of its own for the settings, no frame-rate limit.
class Workspace
{
public:
    Workspace() : m_previous(fs::current_path())
    {
        const fs::path& root = m_root.Path();
        const fs::path repository = fs::path(VYR_TEST_DATA_DIR).parent_path().parent_path();
        fs::copy(repository / "data", root / "data", fs::copy_options::recursive);
        fs::copy(repository / "vl.ico", root / "vl.ico");
        std::ofstream(root / "data/defaults.cfg", std::ios::app) << "fps_limit_active = 0\n";
        fs::create_directories(root / "home");
        setenv("HOME", (root / "home").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        fs::current_path(root);
    }

    ~Workspace() { fs::current_path(m_previous); }

    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    fs::path Data() const { return m_root.Path() / "data"; }

private:
    testsupport::TempFolder m_root;
    fs::path m_previous;
};

// The moments that split the start-up.
struct Marks
{
    Clock::time_point windowStart;
    Clock::time_point windowEnd;
    Clock::time_point interpreterReady;
};

Marks s_marks;

void MarkInterpreterReady()
{
    s_marks.interpreterReady = Clock::now();
}

// The Win32 platform with its window creation timed.
class TimedPlatform : public platform::PlatformWin32
{
public:
    void CreateWindow(int width, int height, int bitsPerPixel, bool fullscreen,
                      const std::string& title) override
    {
        s_marks.windowStart = Clock::now();
        PlatformWin32::CreateWindow(width, height, bitsPerPixel, fullscreen, title);
        s_marks.windowEnd = Clock::now();
    }
};

// The program entry's set-up; the application is never deleted, as in the game.
RJApp* StartGame()
{
    platform::Platform::Instance()->SetImplementation(new TimedPlatform());
    render::Render::Instance()->SetImplementation(new render::RenderD3D8());
    script::EngineRuby::AddDefiner(&MarkInterpreterReady);
    auto* app = new RJApp();
    app->Init();
    return app;
}

// Window with its renderer, then audio, input, types and the interpreter,
// then settings, tables, screens and preloading; then the first frame.
void BM_Startup(benchmark::State& state)
{
    if (!ClaimProcess(state))
    {
        return;
    }
    Workspace workspace;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        RJApp* app = StartGame();
        const Clock::time_point started = Clock::now();
        app->Frame();
        const Clock::time_point presented = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(presented - start).count());
        state.counters["window_ms"] = Milliseconds(s_marks.windowStart, s_marks.windowEnd);
        state.counters["interpreter_ms"] =
            Milliseconds(s_marks.windowEnd, s_marks.interpreterReady);
        state.counters["data_ms"] = Milliseconds(start, s_marks.windowStart) +
                                    Milliseconds(s_marks.interpreterReady, started);
        state.counters["first_frame_ms"] = Milliseconds(started, presented);
    }
}
BENCHMARK(BM_Startup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Draws one textured, blended quad from a texture of the size of a texture
// page: the driver prepares its drawing on the first such frame.
void DrawFirstFrame()
{
    constexpr int pageSize = 1024;
    std::vector<unsigned char> pixels(pageSize * pageSize * 4, 0xff);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pageSize, pageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glEnd();
    glDeleteTextures(1, &texture);
}

// The least a window with a GL context costs: video start, window, context
// and one presented frame with a textured quad.
void BM_SdlWindowAndGlContext(benchmark::State& state)
{
    if (!ClaimProcess(state))
    {
        return;
    }
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_Window* window =
            SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
        {
            state.SkipWithError(SDL_GetError());
            return;
        }
        DrawFirstFrame();
        SDL_GL_SwapWindow(window);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
    }
}
BENCHMARK(BM_SdlWindowAndGlContext)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The interpreter alone, without any function of ours.
void BM_RubyInit(benchmark::State& state)
{
    if (!ClaimProcess(state))
    {
        return;
    }
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        ruby_init();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_RubyInit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every file of the data read whole, XML parsed and PNG decoded: what the
// start-up cannot do without.
void BM_ReadAndDecodeData(benchmark::State& state)
{
    Workspace workspace;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(workspace.Data()))
    {
        if (entry.is_regular_file())
        {
            files.push_back(entry.path());
        }
    }
    for (auto _ : state)
    {
        for (const fs::path& file : files)
        {
            std::ifstream stream(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
            if (file.extension() == ".xml")
            {
                TiXmlDocument document;
                document.Parse(bytes.c_str());
                benchmark::DoNotOptimize(document.RootElement());
            }
            else if (file.extension() == ".png")
            {
                spng_ctx* context = spng_ctx_new(0);
                spng_set_png_buffer(context, bytes.data(), bytes.size());
                std::size_t size = 0;
                spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size);
                std::vector<unsigned char> pixels(size);
                spng_decode_image(context, pixels.data(), pixels.size(), SPNG_FMT_RGBA8, 0);
                spng_ctx_free(context);
                benchmark::DoNotOptimize(pixels.data());
            }
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ReadAndDecodeData)->Unit(benchmark::kMicrosecond);

// One frame of the started game on its first screens, presented; the CPU
// column is the frame's cost on this thread.
void BM_EmptyFrame(benchmark::State& state)
{
    static RJApp* app = nullptr;
    if (!app && !ClaimProcess(state))
    {
        return;
    }
    static Workspace workspace;
    if (!app)
    {
        app = StartGame();
    }
    for (auto _ : state)
    {
        app->Frame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The game started with a player, as the screens leave it once a profile is made.
RJApp* StartWithPlayer()
{
    RJApp* app = StartGame();
    script::Engine::Instance()->Eval("user_add('Bench'); user_select('Bench')");
    return app;
}

// A switch through the scene's functor, loading screen and preloading
// included; the scenes follow the way through the game.
void BM_SceneSwitch(benchmark::State& state)
{
    if (!ClaimProcess(state))
    {
        return;
    }
    Workspace workspace;
    RJApp* app = StartWithPlayer();
    const char* const scenes[] = {"main", "map", "game", "shop", "jigsaw", "garden"};
    std::size_t next = 0;
    for (auto _ : state)
    {
        const std::string code = std::string("call_functor('preload_") + scenes[next] + "')";
        next = (next + 1) % std::size(scenes);
        const Clock::time_point start = Clock::now();
        script::Engine::Instance()->Eval(code);
        app->Frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_SceneSwitch)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game started once for the benchmarks of the switch to the play screen.
RJApp* GameForSwitches()
{
    static Workspace workspace;
    static RJApp* const app = StartWithPlayer();
    return app;
}

// From the call of the scene's functor to the play screen loaded, its loading
// screen presented as often as it is.
void BM_PlayScreenSwitch(benchmark::State& state)
{
    GameForSwitches();
    for (auto _ : state)
    {
        script::Engine::Instance()->Eval("call_functor('preload_game')");
    }
}
BENCHMARK(BM_PlayScreenSwitch)->Unit(benchmark::kMillisecond);

// What no switch to the play screen can avoid: emptying the caches as the
// switch does and loading every name of its preload list into its cache.
void BM_PlayScreenPreloadAlone(benchmark::State& state)
{
    GameForSwitches();
    const std::vector<std::string> names =
        preload::SplitNames(ReadResourceText("data/preload_game").value_or(""));
    for (auto _ : state)
    {
        audio::SampleCache::Instance()->Clear();
        render::TextureManager::Instance()->Clear();
        render::Render::Instance()->GetImplementation()->ReleaseUnusedPages();
        for (const std::string& name : names)
        {
            preload::Fetch(name);
        }
    }
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_PlayScreenPreloadAlone)->Unit(benchmark::kMillisecond);

// A frame of the play screen on the first level, its board filled by a few
// seconds of play; with LIBGL_ALWAYS_SOFTWARE=1 the software renderer draws it.
void BM_PlayScreenFrame(benchmark::State& state)
{
    static RJApp* app = nullptr;
    if (!app && !ClaimProcess(state))
    {
        return;
    }
    static Workspace workspace;
    if (!app)
    {
        app = StartWithPlayer();
        script::Engine::Instance()->Eval("call_functor('preload_game')");
        const Clock::time_point filling = Clock::now();
        while (Clock::now() - filling < std::chrono::seconds(3))
        {
            app->Frame();
        }
    }
    for (auto _ : state)
    {
        app->Frame();
    }
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
