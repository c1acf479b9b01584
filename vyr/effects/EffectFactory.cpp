/*
 * Maps tags to creator functions in a std::map. Create looks up the element's own tag through
 * ValueStr and wraps the raw pointer the creator returns in a core::ptr.
 */
#include "vyr/effects/EffectFactory.h"

#include "vyr/effects/Effect.h"

#include <tinyxml.h>

namespace effects
{

void EffectFactory::Register(const std::string& tag, Creator creator)
{
    m_creators[tag] = creator;
}

core::ptr<Effect> EffectFactory::Create(const TiXmlElement* element) const
{
    // The element must not be null.
    return CreateByName(element, element->ValueStr());
}

core::ptr<Effect> EffectFactory::CreateByName(const TiXmlElement* element,
                                              const std::string& tag) const
{
    const auto creator = m_creators.find(tag);
    if (creator == m_creators.end())
    {
        return {};
    }
    return core::ptr<Effect>(creator->second(element));
}

} // namespace effects
