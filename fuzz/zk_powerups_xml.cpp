// layer: zk
// Reads power-up definitions from an outside "powerups" document through the
// power-up table, then runs a power-up of each through every stage its levels
// allow: nothing may fail, and the levels must stay within what the
// definition has. The text after a line "--inventory" is read as the
// inventory a profile stores ("name:level" entries joined by ";"): what is
// owned must be in the table, within its levels, and the inventory written
// again must read back the same (unless a name holds ":" or ";", which the
// inventory text cannot carry).
#include "fuzz/RubyEngine.h"
#include "vyr/core/Log.h"
#include "zk/powerups/Powerup.h"
#include "zk/powerups/PowerupDefinition.h"
#include "zk/powerups/PowerupSet.h"
#include "zk/powerups/PowerupTable.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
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

bool HasSeparators()
{
    for (const std::string& name : PowerupTable::Instance()->GetNames())
    {
        if (name.find_first_of(":;") != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

void CheckInventory(const std::string& text)
{
    const PowerupSet owned(text);
    for (const std::string& name : PowerupTable::Instance()->GetNames())
    {
        const core::ptr<Powerup> powerup = owned.Get(name);
        if (powerup &&
            (powerup->GetName() != name ||
             powerup->GetMaxLevel() >= PowerupTable::Instance()->Find(name)->GetLevelCount()))
        {
            std::abort();
        }
    }
    const std::string written = owned.ToString();
    if (!HasSeparators() && PowerupSet(written).ToString() != written)
    {
        std::abort();
    }
}

// The table as it was made, before any definition; every input starts from
// it.
const PowerupTable& EmptyTable()
{
    static const PowerupTable empty = *PowerupTable::Instance();
    return empty;
}

} // namespace

// The table is made once, as the game makes it: making it defines its script
// class, so the script engine comes first.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    core::Log::Instance()->SetWriter(nullptr);
    fuzzing::StartRuby();
    EmptyTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view separator = "\n--inventory\n";
    const std::size_t split = input.find(separator);
    const std::string definitions(input.substr(0, split));
    TiXmlDocument document;
    document.Parse(definitions.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    *PowerupTable::Instance() = EmptyTable();
    PowerupTable::Instance()->Read(document);
    for (const std::string& name : PowerupTable::Instance()->GetNames())
    {
        Exercise(PowerupTable::Instance()->Find(name));
    }
    if (split != std::string_view::npos)
    {
        CheckInventory(std::string(input.substr(split + separator.size())));
    }
    return 0;
}
