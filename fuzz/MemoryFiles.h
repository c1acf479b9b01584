#pragma once

#include "vyr/core/Log.h"
#include "vyr/io/Loader.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/io/XmlCache.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fuzzing
{

// The loader's only source: files held in memory, a fixed set of seeded files
// that each input may replace or add to. An input is one file's text, and
// after each line "<!--file NAME-->" the text of the file NAME, so the fuzzer
// varies the look files along with what names them. No log is written.
class MemoryFiles : public io::Loader::Source
{
public:
    static MemoryFiles& Install()
    {
        core::Log::Instance()->SetWriter(nullptr);
        auto* files = new MemoryFiles;
        io::Loader::Instance()->ClearSources();
        io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(files));
        return *files;
    }

    void Seed(const std::string& name, std::string text) { m_seeds[name] = std::move(text); }
    template <class Bytes> void Seed(const std::string& name, const Bytes& bytes)
    {
        m_seeds[name] = std::string(bytes.begin(), bytes.end());
    }

    // Serves the seeds with the input's files over them; returns the text
    // before the first file line, which is also served as `firstName` if given.
    std::string Serve(const std::uint8_t* data, std::size_t size, const std::string& firstName = {})
    {
        m_files = m_seeds;
        io::XmlCache::Instance()->Clear();
        const std::string_view input(reinterpret_cast<const char*>(data), size);
        constexpr std::string_view open = "\n<!--file ";
        constexpr std::string_view close = "-->\n";
        std::size_t end = input.find(open);
        const std::string first(input.substr(0, end));
        if (!firstName.empty())
        {
            m_files[firstName] = first;
        }
        while (end != std::string_view::npos)
        {
            const std::size_t nameStart = end + open.size();
            const std::size_t nameEnd = input.find(close, nameStart);
            if (nameEnd == std::string_view::npos)
            {
                break;
            }
            const std::size_t textStart = nameEnd + close.size();
            end = input.find(open, textStart);
            m_files[std::string(input.substr(nameStart, nameEnd - nameStart))] = std::string(
                input.substr(textStart, end == std::string_view::npos ? std::string_view::npos
                                                                      : end - textStart));
        }
        return first;
    }

    core::ptr<io::IStream> Open(const std::string& name) override
    {
        const auto file = m_files.find(name);
        if (file == m_files.end())
        {
            return {};
        }
        auto* stream =
            new io::MemoryStream(file->second.data(), std::uint32_t(file->second.size()));
        stream->SetName(name);
        return core::ptr<io::IStream>(stream);
    }

private:
    std::map<std::string, std::string> m_seeds;
    std::map<std::string, std::string> m_files;
};

} // namespace fuzzing
