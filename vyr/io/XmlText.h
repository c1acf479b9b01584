#pragma once

#include <string>

namespace io
{

// Text as an XML attribute value: & < > " ' escaped.
std::string EscapedXml(const std::string& text);

} // namespace io
