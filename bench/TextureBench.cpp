// layer: vyr_render
#include "bench/OffscreenRenderer.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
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
#include <random>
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

constexpr int kPictureCount = 50;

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
            const bool corner = x < width / 4 && y < height / 4;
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

PictureFolder& Pictures()
{
    static PictureFolder folder;
    return folder;
}

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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
            spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size);
            pixels.resize(size);
            spng_decode_image(context, pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
            spng_ctx_free(context);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}
BENCHMARK(RawDecode)->Unit(benchmark::kMillisecond);

void LoadThroughTextureManager(benchmark::State& state)
{
    const PictureFolder& pictures = Pictures();
    bench::OffscreenRenderer offscreen;
    if (!offscreen.ready)
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    io::Loader::Instance()->ClearSources();
    io::Loader::Instance()->AddSource(
        core::ptr<io::Loader::Source>(new io::FileSystemSource(pictures.Path())));
    render::TextureManager& manager = *render::TextureManager::Instance();
    for (auto _ : state)
    {
        for (const std::string& name : pictures.names)
        {
            benchmark::DoNotOptimize(manager.Get(name).Get());
        }
        state.PauseTiming();
        manager.Clear();
        offscreen.Renderer().ReleaseUnusedPages();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadThroughTextureManager)->Unit(benchmark::kMillisecond);

} // namespace
