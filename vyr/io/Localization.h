#pragma once

#include "vyr/core/Singleton.h"

#include <map>
#include <string>

class TiXmlElement;

namespace core
{

// The texts of one language, and the fonts and textures a language uses in
// place of others. Without a loaded file every look-up returns its argument.
class Localization : public Singleton<Localization>
{
public:
    Localization() = default;

    // Reads a localization document through the XML cache: its "messages",
    // "fonts" and "textures" sections. The messages are replaced; font and
    // texture substitutes are added to those already known.
    void Load(const std::string& fileName);

    // The message for the key with blanks around it ignored, or the key as
    // given when there is none.
    std::string Localize(const std::string& key) const;

    // The substitute for the exact name, or the name itself.
    std::string GetFontName(const std::string& name) const;
    std::string GetTextureName(const std::string& name) const;

private:
    void ReadSection(const TiXmlElement& section);

    std::map<std::string, std::string> m_messages;
    std::map<std::string, std::string> m_fonts;
    std::map<std::string, std::string> m_textures;
};

} // namespace core
