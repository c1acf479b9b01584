#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"

#include <map>
#include <string>

namespace core
{

// A process-wide cache of resources of type T by name, the base of the
// engine's resource caches. Derived supplies `static ptr<T> Load(const
// std::string&)`. The key is the name exactly as asked for; a failed (empty)
// load is kept like any other and not retried. Exception names are loaded
// anew on every request and never kept.
template <class Derived, class T> class ResourceCache : public Singleton<Derived>
{
public:
    ptr<T> Get(const std::string& name)
    {
        const auto cached = m_cache.find(name);
        if (cached != m_cache.end())
        {
            return cached->second;
        }
        ptr<T> resource = Derived::Load(name);
        if (!m_exceptions.contains(name))
        {
            m_cache.emplace(name, resource);
        }
        return resource;
    }

    void AddException(const std::string& name) { m_exceptions[name] = true; }

    // Releases every cached resource; the exceptions stay.
    void Clear()
    {
        std::map<std::string, ptr<T>> released;
        released.swap(m_cache);
    }

protected:
    ResourceCache() = default;
    ~ResourceCache() = default;

    const std::map<std::string, ptr<T>>& Cached() const { return m_cache; }

private:
    std::map<std::string, ptr<T>> m_cache;
    std::map<std::string, bool> m_exceptions;
};

} // namespace core
