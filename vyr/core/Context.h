#pragma once

#include "vyr/core/Observer.h"
#include "vyr/core/ObserverList.h"
#include "vyr/core/Singleton.h"
#include "vyr/core/Value.h"

#include <map>
#include <string>

class TiXmlElement;

namespace core
{

// The process-wide store of named values shared by the game code and the
// screens. Every store of a key tells the links bound to it, whether the value
// changed or not. Keys are never removed.
class Context : public Singleton<Context>
{
public:
    class Link;

    // A copy of the key's value; UNSET when the key was never set.
    Value Get(const std::string& key) const;

    // Stores the value under the key, then tells the key's links in the order
    // in which they were bound. An observer may set other keys meanwhile.
    void Set(const std::string& key, const Value& value);

    void AddLink(const std::string& key, Link* link);

    // Removes the first occurrence of the link from the key's links.
    void RemoveLink(const std::string& key, Link* link);

private:
    std::map<std::string, Value> m_values;
    std::map<std::string, ObserverList> m_observers;
};

// Binds an object, mostly a widget, to one context key and keeps its own copy
// of the key's value, refreshed by every store of the key.
class Context::Link : public Observer
{
public:
    // Unbound, with an UNSET value.
    Link();

    // Bound to the key named by the attribute "value_key"; unbound without it.
    explicit Link(const TiXmlElement* element);

    explicit Link(const std::string& key);

    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Unbinds the link.
    virtual ~Link();

    // Moves the link to the key. The key's current value is stored again
    // (creating the key), which tells the links already bound to it; then this
    // link joins them and takes the value.
    void SetKey(const std::string& key);

    Value GetValue() const;

    // Stores the value in the link and, when bound, in the context.
    void SetValue(const Value& value);

    // Re-reads the link's value from the context.
    void Update();

    void OnChange() override;

    bool IsBound() const { return m_bound; }
    const std::string& GetKey() const { return m_key; }

private:
    bool m_bound = false;
    std::string m_key;
    Value m_value;
};

} // namespace core
