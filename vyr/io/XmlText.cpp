/*
 * Escapes the text with TinyXML's EncodeString into a fresh string.
 */
#include "vyr/io/XmlText.h"

#include <tinyxml.h>

namespace io
{

std::string EscapedXml(const std::string& text)
{
    std::string escaped;
    TiXmlBase::EncodeString(text, &escaped);
    return escaped;
}

} // namespace io
