/*
 * Keeps an ordered list of sources and asks each in turn for a name, handing back the first stream
 * found.
 */
#include "vyr/io/Loader.h"

#include "vyr/core/Log.h"
#include "vyr/io/FileSystemSource.h"

namespace io
{

Loader::Loader()
{
    // The working-folder source comes first, so sources added later are only asked for names it
    // cannot open.
    AddSource(core::ptr<Source>(new FileSystemSource()));
}

core::ptr<IStream> Loader::Open(const std::string& name)
{
    core::Log::Instance()->Printf("LOAD: %s", name.c_str());
    for (const auto& source : m_sources)
    {
        core::ptr<IStream> stream = source->Open(name);
        if (stream)
        {
            return stream;
        }
    }
    return {};
}

void Loader::AddSource(const core::ptr<Source>& source)
{
    m_sources.push_back(source);
}

void Loader::ClearSources()
{
    m_sources.clear();
}

} // namespace io
