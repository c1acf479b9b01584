#pragma once

#include "vyr/core/BaseProperty.h"

#include <map>
#include <memory>
#include <string>

namespace gui
{

// The named properties of a window, which scripts read and write by name.
class PropertyTable
{
public:
    // Replaces a property of the same name.
    void Add(const std::string& name, std::unique_ptr<core::BaseProperty> property);
    // UNSET when no property has the name.
    Value Get(const std::string& name) const;
    // Ignored when no property has the name.
    void Set(const std::string& name, const Value& value);

private:
    std::map<std::string, std::unique_ptr<core::BaseProperty>> m_properties;
};

} // namespace gui
