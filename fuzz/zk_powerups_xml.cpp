// layer: zk
// Reads power-up definitions from an outside "powerups" document, then runs
// a power-up of each through every stage its levels allow: nothing may fail,
// and the levels must stay within what the definition has.
#include "zk/Powerup.h"
#include "zk/PowerupDefinition.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <tinyxml.h>

namespace
{

void Exercise(const core::ptr<PowerupDefinition>& definition)
{
    Powerup powerup(definition);
    powerup.SetMaxLevel(UINT32_MAX);
    powerup.Restart(0);
    std::uint32_t now = 0;
    for (std::uint32_t stage = 0; stage <= definition->GetLevelCount() && stage < 64; ++stage)
    {
        now += definition->GetFillingTime(powerup.GetLevel(), powerup.GetMaxLevel());
        powerup.Update(now);
        powerup.GetLevelOption("count");
    }
    const std::uint32_t count = definition->GetLevelCount();
    if (powerup.GetMaxLevel() >= (count == 0 ? 1 : count) ||
        powerup.GetLevel() > powerup.GetMaxLevel() || powerup.GetFill() < 0.0f ||
        powerup.GetFill() > 1.0f)
    {
        std::abort();
    }
    powerup.SetMaxLevel(0);
    powerup.Update(now + 1);
    powerup.GetLevelOption("halfwidth");
    powerup.GetPrice();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    const TiXmlElement* root = document.FirstChildElement("powerups");
    for (const TiXmlElement* element = root ? root->FirstChildElement("powerup") : nullptr; element;
         element = element->NextSiblingElement("powerup"))
    {
        Exercise(core::ptr<PowerupDefinition>(new PowerupDefinition(*element)));
    }
    return 0;
}
