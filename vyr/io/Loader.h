#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "vyr/io/IStream.h"

#include <list>
#include <string>

namespace io
{

// Opens read-only resources by name: the first of its sources, in order, that
// has the name delivers the stream. Starts with one source on the working
// folder.
class Loader : public core::Singleton<Loader>
{
public:
    // A place resources come from.
    class Source
    {
    public:
        virtual ~Source() = default;
        // An empty pointer when the source does not have the name.
        virtual core::ptr<IStream> Open(const std::string& name) = 0;
    };

    Loader();

    // Logs "LOAD: <name>" for every request; an empty pointer when no source
    // has the name.
    core::ptr<IStream> Open(const std::string& name);

    void AddSource(const core::ptr<Source>& source);
    void ClearSources();

private:
    std::list<core::ptr<Source>> m_sources;
};

} // namespace io
