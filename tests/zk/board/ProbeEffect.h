/*
 * A test effect registered under "probe_effect" that, on start, appends its name attribute and
 * rounded position to a trace shared by all instances. Register calls the base Effect::Register
 * before adding the factory entry, and Clone copies through the private copy constructor, so
 * clones keep the name.
 */
#pragma once

#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectFactory.h"

#include <cmath>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace zktest
{

// An effect (tag "probe_effect") that notes "<name> at <x>,<y>" in a shared
// trace when it starts, so tests see which prototype played where.
class ProbeEffect : public effects::Effect
{
public:
    explicit ProbeEffect(const TiXmlElement* element) : Effect(element)
    {
        const char* name = element->Attribute("name");
        m_name = name ? name : "";
    }

    core::ptr<effects::Effect> Clone() const override
    {
        return core::ptr<effects::Effect>(new ProbeEffect(*this));
    }

    static std::vector<std::string>& Trace()
    {
        // A function-local static: the trace outlives each test, and nothing in this class clears
        // it.
        static std::vector<std::string> trace;
        return trace;
    }

    static void Register()
    {
        effects::Effect::Register();
        effects::EffectFactory::Instance()->Register(
            "probe_effect",
            [](const TiXmlElement* element) -> effects::Effect*
            { return new ProbeEffect(element); });
    }

protected:
    void OnStart() override
    {
        // lround rounds halves away from zero, so 12.5 is written as 13.
        const auto whole = [](float value) { return std::to_string(std::lround(value)); };
        Trace().push_back(m_name + " at " + whole(GetPosition().x) + "," + whole(GetPosition().y));
    }

private:
    ProbeEffect(const ProbeEffect&) = default;

    std::string m_name;
};

} // namespace zktest
