#pragma once

#include <cstdint>

class TiXmlElement;

namespace core
{

// Readers of optional attributes: each sets value from the attribute when the
// element has it, read as core::ToFloat, ToInt or ToUInt read text, and leaves
// value alone otherwise. The element must not be null.
void ReadFloat(const TiXmlElement* element, const char* name, float& value);
void ReadInt(const TiXmlElement* element, const char* name, std::int32_t& value);
void ReadUInt(const TiXmlElement* element, const char* name, std::uint32_t& value);

} // namespace core
