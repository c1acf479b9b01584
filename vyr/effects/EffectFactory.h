#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"

#include <map>
#include <string>

class TiXmlElement;

namespace effects
{

class Effect;

// Effect kinds by XML tag (exact, case-sensitive). Filled at start-up.
class EffectFactory : public core::Singleton<EffectFactory>
{
public:
    // Makes a new effect of one kind from its element.
    using Creator = Effect* (*)(const TiXmlElement* element);

    // The last registration of a tag wins.
    void Register(const std::string& tag, Creator creator);

    // A new effect of the kind registered for the element's tag; empty when
    // the tag is not registered.
    core::ptr<Effect> Create(const TiXmlElement* element) const;
    // The same with the tag given instead of the element's own.
    core::ptr<Effect> CreateByName(const TiXmlElement* element, const std::string& tag) const;

private:
    std::map<std::string, Creator> m_creators;
};

} // namespace effects
