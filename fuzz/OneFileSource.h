#pragma once

#include "tests/support/NullRender.h"
#include "vyr/core/Log.h"
#include "vyr/io/Loader.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/io/XmlCache.h"
#include "vyr/render/Render.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing
{

// The only resource the loader has: one data file holding the fuzzer's
// input, read anew for every input. No log is written and a renderer that
// draws nothing is installed, so nothing outside memory is touched.
class OneFileSource : public io::Loader::Source
{
public:
    explicit OneFileSource(std::string name) : m_name(std::move(name)) {}

    static OneFileSource& Install(const std::string& name)
    {
        static testsupport::NullRender renderer;
        render::Render::Instance()->SetImplementation(&renderer);
        core::Log::Instance()->SetWriter(nullptr);
        auto* source = new OneFileSource(name);
        io::Loader::Instance()->ClearSources();
        io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(source));
        return *source;
    }

    void Serve(const std::uint8_t* data, std::size_t size)
    {
        m_data.assign(reinterpret_cast<const char*>(data), size);
        io::XmlCache::Instance()->Clear();
    }

    core::ptr<io::IStream> Open(const std::string& name) override
    {
        if (name != m_name)
        {
            return {};
        }
        auto* stream = new io::MemoryStream(m_data.data(), std::uint32_t(m_data.size()));
        stream->SetName(name);
        return core::ptr<io::IStream>(stream);
    }

private:
    std::string m_name;
    std::string m_data;
};

} // namespace fuzzing
