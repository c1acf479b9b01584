// layer: vyr_render
#include "bench/OffscreenRenderer.h"
#include "port/d3d8/Texture.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/render/BaseTexture.h"
#include "vyr/render/BaseTextureD3D8.h"
#include "vyr/render/ProxyTexture.h"
#include "vyr/render/Render.h"
#include "vyr/render/RenderD3D8.h"
#include "vyr/render/TextureManager.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <spng.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

// A scene's pictures loaded by name through the texture manager (read,
// decode, pack into pages, upload) beside decoding the same PNG files with
// libspng alone. The loading should cost little more than the decoding.

namespace
{

// Fifty files are decoded or loaded per iteration in both benchmarks.
constexpr int kPictureCount = 50;

// Encodes width × height RGBA8 pixels to a PNG held in memory. It throws when libspng yields no
// buffer, and otherwise copies the bytes out and frees libspng's buffer with std::free.
std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height,
                                    const std::vector<std::uint8_t>& rgba)
{
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = width;
    header.height = height;
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(context, &header);
    int error =
        spng_encode_image(context, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(context, &size, &error));
    spng_ctx_free(context);
    if (!buffer)
    {
        throw std::runtime_error("PNG encoding failed");
    }
    std::vector<std::uint8_t> file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

// Soft gradients with some noise and a transparent corner, like game art.
std::vector<std::uint8_t> Artwork(std::uint32_t width, std::uint32_t height, std::mt19937& random)
{
    std::uniform_int_distribution<int> noise(0, 15);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(std::size_t(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y)
    {
        for (std::uint32_t x = 0; x < width; ++x)
        {
            // Marks the top-left quarter as transparent; for a 100 × 64 picture that is x < 25 and
            // y < 16.
            const bool corner = x < width / 4 && y < height / 4;
            // The 8-bit casts wrap at 256. For width 100 and x = 99, red is 99 × 255 / 100 = 252,
            // plus noise up to 15, giving up to 267, which becomes 11. The wraps add hard edges to
            // the gradient.
            rgba.insert(rgba.end(),
                        {std::uint8_t(x * 255 / width + noise(random)),
                         std::uint8_t(y * 255 / height), std::uint8_t((x + y) * 2 + noise(random)),
                         std::uint8_t(corner ? 0 : 255)});
        }
    }
    return rgba;
}

// The pictures as files in a temporary folder, 32 to 512 pixels a side.
class PictureFolder
{
public:
    PictureFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vyr-bench-XXXXXX").string();
        m_path = std::string(mkdtemp(pattern.data())) + "/";
        // The fixed seed, with one generator feeding both sizes and pixels in a fixed order,
        // reproduces the same pictures on every run.
        std::mt19937 random(11);
        std::uniform_int_distribution<std::uint32_t> side(32, 512);
        for (int i = 0; i < kPictureCount; ++i)
        {
            const std::uint32_t width = side(random), height = side(random);
            const auto file = EncodePng(width, height, Artwork(width, height, random));
            names.push_back("picture" + std::to_string(i) + ".png");
            std::ofstream(m_path + names.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        }
    }
    ~PictureFolder() { std::filesystem::remove_all(m_path); }

    const std::string& Path() const { return m_path; }

    std::vector<std::string> names;

private:
    std::string m_path;
};

// Built on first use, before any timed loop, so encoding and writing are never measured.
PictureFolder& Pictures()
{
    static PictureFolder folder;
    return folder;
}

// Reads the whole file into memory; a file that cannot be opened yields an empty vector.
std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each iteration reads every file from disk as well as decoding it, matching the read plus decode
// that the texture manager path does.
void RawDecode(benchmark::State& state)
{
    const PictureFolder& pictures = Pictures();
    std::vector<std::uint8_t> pixels;
    for (auto _ : state)
    {
        for (const std::string& name : pictures.names)
        {
            const std::vector<std::uint8_t> file = ReadFile(pictures.Path() + name);
            spng_ctx* context = spng_ctx_new(0);
            spng_set_png_buffer(context, file.data(), file.size());
            std::size_t size = 0;
            // For SPNG_FMT_RGBA8 this is width × height × 4 bytes, and the pixel buffer grows to
            // fit the largest picture seen.
            spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size);
            pixels.resize(size);
            spng_decode_image(context, pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
            spng_ctx_free(context);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}
BENCHMARK(RawDecode)->Unit(benchmark::kMillisecond);

// Pictures are read from the folder; false (the benchmark skipped) without a window.
bool ReadyToLoad(benchmark::State& state, const bench::OffscreenRenderer& offscreen,
                 const std::string& folder)
{
    if (!offscreen.ready)
    {
        state.SkipWithError("no OpenGL window");
        return false;
    }
    // Replaces every loader source, so names resolve only inside the given folder.
    io::Loader::Instance()->ClearSources();
    io::Loader::Instance()->AddSource(
        core::ptr<io::Loader::Source>(new io::FileSystemSource(folder)));
    return true;
}

void LoadThroughTextureManager(benchmark::State& state)
{
    const PictureFolder& pictures = Pictures();
    // Opens the window and installs the renderer for this benchmark alone; its destructor empties
    // the caches and uninstalls the renderer.
    bench::OffscreenRenderer offscreen;
    if (!ReadyToLoad(state, offscreen, pictures.Path()))
    {
        return;
    }
    render::TextureManager& manager = *render::TextureManager::Instance();
    for (auto _ : state)
    {
        for (const std::string& name : pictures.names)
        {
            benchmark::DoNotOptimize(manager.Get(name).Get());
        }
        // Emptying the manager and then freeing the pages it held, untimed, makes every iteration
        // load all pictures from scratch rather than hit the cache. Clear comes first because
        // cached textures hold regions of those pages.
        state.PauseTiming();
        manager.Clear();
        offscreen.Renderer().ReleaseUnusedPages();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadThroughTextureManager)->Unit(benchmark::kMillisecond);

// How much texture memory a screen's pictures take in their pages, and what
// placing a picture on a page costs as the number of pictures grows.

constexpr double kMiB = 1024.0 * 1024.0;

std::filesystem::path Repository()
{
    // Two levels above the test data folder; the preload lists are read from its data folder.
    return std::filesystem::path(VYR_TEST_DATA_DIR).parent_path().parent_path();
}

// The pictures of a preload list.
std::vector<std::string> PicturesOf(const std::string& list)
{
    // Keeps only lines ending in .png or .jpg. A list file that cannot be opened gives an empty
    // list.
    std::vector<std::string> names;
    std::ifstream file(Repository() / "data" / list);
    for (std::string line; std::getline(file, line);)
    {
        if (line.ends_with(".png") || line.ends_with(".jpg"))
        {
            names.push_back(line);
        }
    }
    return names;
}

// Loads a preload list's pictures by name and reports the bytes of the pages
// they are on beside the bytes of the pictures themselves.
void PageMemory(benchmark::State& state, const std::string& list)
{
    bench::OffscreenRenderer offscreen;
    if (!ReadyToLoad(state, offscreen, Repository().string() + "/"))
    {
        return;
    }
    render::TextureManager& manager = *render::TextureManager::Instance();
    const std::vector<std::string> names = PicturesOf(list);
    double pictureBytes = 0;
    double pageBytes = 0;
    for (auto _ : state)
    {
        // Reset on each pass, so the counters reflect the last iteration alone.
        pictureBytes = pageBytes = 0;
        // A set, because many pictures share a page and each page must be counted once.
        std::set<const render::BaseTextureD3D8*> pages;
        for (const std::string& name : names)
        {
            // Anything other than a ProxyTexture, including a null result, stops the benchmark
            // with the picture's name.
            const auto* proxy = dynamic_cast<const render::ProxyTexture*>(manager.Get(name).Get());
            if (!proxy)
            {
                state.SkipWithError(("no texture for " + name).c_str());
                return;
            }
            const math::Rect& rect = proxy->GetRegion()->rect;
            // Removes two from each side of the region; for a region 34 wide and 18 high this
            // counts 32 × 16 × 4 = 2048 bytes.
            pictureBytes += double(rect.right - rect.left - 2) * (rect.bottom - rect.top - 2) * 4;
            pages.insert(proxy->GetPage());
        }
        for (const render::BaseTextureD3D8* page : pages)
        {
            const port::d3d8::Texture* texture = page->GetDeviceTexture();
            // Four bytes per pixel; a 1024 × 1024 page counts 4 MiB.
            pageBytes += double(texture->GetWidth()) * texture->GetHeight() * 4;
        }
        state.PauseTiming();
        manager.Clear();
        offscreen.Renderer().ReleaseUnusedPages();
        state.ResumeTiming();
    }
    state.counters["pictures_MiB"] = pictureBytes / kMiB;
    state.counters["pages_MiB"] = pageBytes / kMiB;
    // Values above 1 measure page area that no picture covers.
    state.counters["pages_per_picture_byte"] = pageBytes / pictureBytes;
}
BENCHMARK_CAPTURE(PageMemory, play_screen, std::string("preload_game"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PageMemory, menu, std::string("preload_main"))->Unit(benchmark::kMillisecond);

// A BaseTexture constructed with 1024 whose Upload does nothing, so only placement is timed.
class Page : public render::BaseTexture
{
public:
    Page() : BaseTexture(1024) {}
    void Upload(const Region&, const render::Image&) override {}
};

// Places state.range(0) pictures of 4 to 40 pixels a side (with their
// border) on as many pages as they need, the way the page list does.
void PlacePictures(benchmark::State& state)
{
    const auto count = std::size_t(state.range(0));
    // The fixed seed gives the same size list for every run and every range value.
    std::mt19937 random(5);
    std::uniform_int_distribution<std::uint32_t> side(4, 40);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes(count);
    for (auto& size : sizes)
    {
        size = {side(random), side(random)};
    }
    std::size_t pageCount = 0;
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<Page>> pages;
        for (const auto& [width, height] : sizes)
        {
            bool placed = false;
            // First fit: tries the pages in creation order and opens a new page only when none has
            // room.
            for (const auto& page : pages)
            {
                if (page->Allocate(width, height))
                {
                    placed = true;
                    break;
                }
            }
            if (!placed)
            {
                pages.push_back(std::make_unique<Page>());
                benchmark::DoNotOptimize(pages.back()->Allocate(width, height));
            }
        }
        // Records the page count from the last iteration for the counter.
        pageCount = pages.size();
    }
    state.counters["pages"] = double(pageCount);
    // An invariant rate of count per iteration, inverted, reports time per picture placed.
    state.counters["per_picture"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Runs with 64, 256, 1024 and 4096 pictures.
BENCHMARK(PlacePictures)->RangeMultiplier(4)->Range(64, 4096)->Unit(benchmark::kMicrosecond);

} // namespace
