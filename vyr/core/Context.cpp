/*
 * Stores values by key and tells bound links when their key is stored; each Link keeps a copy that
 * its OnChange refreshes from the context singleton.
 */
#include "vyr/core/Context.h"

#include <tinyxml.h>

namespace core
{

Value Context::Get(const std::string& key) const
{
    const auto entry = m_values.find(key);
    return entry == m_values.end() ? Value() : entry->second;
}

void Context::Set(const std::string& key, const Value& value)
{
    m_values[key] = value;
    // std::map never moves entries on insertion and none are erased here, so this iterator stays
    // valid even if an observer adds keys or links.
    const auto observers = m_observers.find(key);
    if (observers != m_observers.end())
    {
        observers->second.NotifyAll();
    }
}

void Context::AddLink(const std::string& key, Link* link)
{
    m_observers[key].Add(link);
}

void Context::RemoveLink(const std::string& key, Link* link)
{
    m_observers[key].Remove(link);
}

Context::Link::Link() = default;

Context::Link::Link(const TiXmlElement* element)
{
    const char* key = element ? element->Attribute("value_key") : nullptr;
    if (key)
    {
        SetKey(key);
    }
}

Context::Link::Link(const std::string& key)
{
    SetKey(key);
}

Context::Link::~Link()
{
    if (m_bound)
    {
        Context::Instance()->RemoveLink(m_key, this);
    }
}

void Context::Link::SetKey(const std::string& key)
{
    Context& context = *Context::Instance();
    if (m_bound)
    {
        context.RemoveLink(m_key, this);
    }
    m_bound = true;
    m_key = key;
    // The store happens before this link joins, so only links already bound hear it.
    context.Set(m_key, context.Get(m_key));
    context.AddLink(m_key, this);
    Update();
}

Value Context::Link::GetValue() const
{
    return m_value;
}

void Context::Link::SetValue(const Value& value)
{
    m_value = value;
    if (m_bound)
    {
        // The context then notifies this link too, whose OnChange reads back the same value.
        Context::Instance()->Set(m_key, value);
    }
}

void Context::Link::Update()
{
    m_value = Context::Instance()->Get(m_key);
}

void Context::Link::OnChange()
{
    Update();
}

} // namespace core
