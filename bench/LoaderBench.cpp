// layer: vyr_io
#include "vyr/io/File.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/io/PakArchive.h"
#include "vyr/io/PakFileSource.h"
#include "vyr/io/XmlCache.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A scene switch opens and reads a few hundred small files through the
// loader; each is compared with reading the same bytes with plain fopen and
// fread. The cache hit is compared with one lookup in a map of the same size.

namespace
{

const int FileCount = 200;

// Two folders: one with the loose files, one with only an archive of them.
class Resources
{
public:
    // Writes each loose file as one sprite element whose body is 1000 + 10 × i copies of 'x'. File
    // 0 carries 1000 of them and file 199 carries 2990, so no file reaches a few kilobytes.
    Resources()
    {
        m_root = MakeFolder();
        m_pakFolder = MakeFolder();
        for (int i = 0; i < FileCount; ++i)
        {
            m_names.push_back("data/bench/file" + std::to_string(i) + ".xml");
            // Only the first pass creates the folders; after that the call finds them present and
            // does nothing.
            std::filesystem::create_directories(m_root + "data/bench");
            std::ofstream(m_root + m_names.back(), std::ios::binary)
                << "<sprite name=\"" << i << "\">" << std::string(1000 + 10 * i, 'x')
                << "</sprite>";
        }
        // Runs after the loop, so every loose file is on disk before the archive is built from
        // their names.
        WritePak();
    }
    // Resources lives as a function-local static, so both folders are removed only when the
    // process exits.
    ~Resources()
    {
        std::filesystem::remove_all(m_root);
        std::filesystem::remove_all(m_pakFolder);
    }

    const std::vector<std::string>& Names() const { return m_names; }
    const std::string& Root() const { return m_root; }
    const std::string& PakFolder() const { return m_pakFolder; }

private:
    // mkdtemp replaces the trailing XXXXXX in the pattern's own buffer and creates that folder.
    // The trailing slash lets callers append relative names directly.
    static std::string MakeFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vyr-bench-XXXXXX").string();
        return std::string(mkdtemp(pattern.data())) + "/";
    }

    // Entry names are the loose files' names relative to the root.
    void WritePak()
    {
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(m_root);
        io::PakArchive archive;
        for (const auto& name : m_names)
        {
            archive.Add(name);
        }
        std::ostringstream progress;
        auto* console = std::cerr.rdbuf(progress.rdbuf());
        // The archive goes into a folder that holds nothing else, so a lookup for a loose name in
        // that folder can only miss.
        archive.Write(
            core::ptr<io::IStream>(new io::File(m_pakFolder + "data.pak", io::MODE_WRITE)));
        std::cerr.rdbuf(console);
        std::filesystem::current_path(previous);
    }

    std::string m_root;
    std::string m_pakFolder;
    std::vector<std::string> m_names;
};

// The folders are built on the first call, and each benchmark makes that call before its timed
// loop, so setup never lands in a measurement.
const Resources& Files()
{
    static const Resources resources;
    return resources;
}

// Empties the loader's source list, then adds the given sources in order, each raw pointer wrapped
// in core::ptr.
void UseSources(std::initializer_list<io::Loader::Source*> sources)
{
    io::Loader::Instance()->ClearSources();
    for (auto* source : sources)
    {
        io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(source));
    }
}

// Opens every name, sizes the buffer from the stream and reads it whole, returning the byte count
// so the reads cannot be optimized away. The buffer is reused across calls and only grows.
std::size_t ReadEveryFileThroughTheLoader(std::vector<char>& buffer)
{
    std::size_t total = 0;
    for (const auto& name : Files().Names())
    {
        const auto stream = io::Loader::Instance()->Open(name);
        const std::uint32_t size = stream->Size();
        buffer.resize(size);
        total += stream->Read(buffer.data(), size);
    }
    return total;
}

void ReadFilesRaw(benchmark::State& state)
{
    std::vector<std::string> paths;
    for (const auto& name : Files().Names())
    {
        paths.push_back(Files().Root() + name);
    }
    // 64 KiB exceeds the largest file (about 3 KB), so one fread reads each file completely.
    std::vector<char> buffer(1 << 16);
    for (auto _ : state)
    {
        std::size_t total = 0;
        for (const auto& path : paths)
        {
            std::FILE* file = std::fopen(path.c_str(), "rb");
            total += std::fread(buffer.data(), 1, buffer.size(), file);
            std::fclose(file);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(ReadFilesRaw);

void ReadFilesThroughLoaderFromFolder(benchmark::State& state)
{
    UseSources({new io::FileSystemSource(Files().Root())});
    std::vector<char> buffer;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ReadEveryFileThroughTheLoader(buffer));
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(ReadFilesThroughLoaderFromFolder);

// Each request first misses in the folder, as it does at run time.
void ReadFilesThroughLoaderFromPak(benchmark::State& state)
{
    UseSources({new io::FileSystemSource(Files().PakFolder())});
    // Added after the folder source, so it follows that source in the loader's list.
    io::Loader::Instance()->AddSource(
        core::ptr<io::Loader::Source>(new io::PakFileSource("data.pak")));
    std::vector<char> buffer;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ReadEveryFileThroughTheLoader(buffer));
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(ReadFilesThroughLoaderFromPak);

void XmlCacheHit(benchmark::State& state)
{
    UseSources({new io::FileSystemSource(Files().Root())});
    // Requests every file once before timing, so the timed Get is a hit in a cache holding all 200
    // entries, the same count as the map in MapLookup.
    for (const auto& name : Files().Names())
    {
        io::XmlCache::Instance()->Get(name);
    }
    // Index 100, a key from the middle of the set.
    const std::string& name = Files().Names()[FileCount / 2];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(io::XmlCache::Instance()->Get(name));
    }
}
BENCHMARK(XmlCacheHit);

void MapLookup(benchmark::State& state)
{
    // Same 200 keys as the cache, so both lookups search among equally many names.
    std::map<std::string, std::shared_ptr<int>> map;
    for (const auto& name : Files().Names())
    {
        map.emplace(name, std::make_shared<int>(0));
    }
    const std::string& name = Files().Names()[FileCount / 2];
    for (auto _ : state)
    {
        // The name is one of the inserted keys, so find never returns end() here.
        benchmark::DoNotOptimize(map.find(name)->second);
    }
}
BENCHMARK(MapLookup);

} // namespace
