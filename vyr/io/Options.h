#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Value.h"
#include "vyr/io/IStream.h"

#include <map>
#include <string>

class TiXmlElement;

namespace core
{

// A bag of named options, kept in name order. Both external forms, an
// "options" element of "option" elements and a counted block of name and
// value texts, carry values as text: options read back are STRING values.
class Options
{
public:
    Options() = default;
    // Reads the "option" children of the element; null reads nothing.
    explicit Options(const TiXmlElement* element);

    // UNSET when the name is absent.
    Value Get(const std::string& name) const;
    void Set(const std::string& name, const Value& value);

    // Adds each child "option" element that has a "name" and a "value"; a name
    // already in the bag keeps its value. Null reads nothing.
    void ReadXml(const TiXmlElement* element);
    // "<options>", one "<option name=... value=.../>" per option, "</options>",
    // each on its own line; names and values are escaped as XML.
    std::string ToXml() const;

    // Replaces the content by a counted block: a 32-bit count, then per entry
    // the name and the value as length-prefixed texts. A repeated name keeps
    // its last value; reading stops where the stream ends.
    void Read(const ptr<io::IStream>& stream);
    void Write(const ptr<io::IStream>& stream) const;

private:
    std::map<std::string, Value> m_options;
};

} // namespace core
