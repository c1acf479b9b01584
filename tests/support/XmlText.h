#pragma once

#include <string>
#include <tinyxml.h>

namespace testsupport
{

// An XML text parsed for a test, whose root element the code under test reads.
class XmlText
{
public:
    explicit XmlText(const std::string& text) { m_document.Parse(text.c_str()); }

    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;

    const TiXmlElement* Root() const { return m_document.RootElement(); }

private:
    TiXmlDocument m_document;
};

} // namespace testsupport
