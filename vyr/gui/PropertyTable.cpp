/*
 * Keeps owned properties in a map by name and forwards Get and Set to the one found.
 */
#include "vyr/gui/PropertyTable.h"

namespace gui
{

void PropertyTable::Add(const std::string& name, std::unique_ptr<core::BaseProperty> property)
{
    // Assigning over an existing name destroys the property it held.
    m_properties[name] = std::move(property);
}

Value PropertyTable::Get(const std::string& name) const
{
    const auto found = m_properties.find(name);
    return found != m_properties.end() ? found->second->Get() : Value();
}

void PropertyTable::Set(const std::string& name, const Value& value)
{
    const auto found = m_properties.find(name);
    if (found != m_properties.end())
    {
        found->second->Set(value);
    }
}

} // namespace gui
