// The game's own power-up table and default settings under data/.

#include "tests/support/RepositoryFiles.h"
#include "vyr/io/Config.h"
#include "vyr/io/File.h"
#include "zk/powerups/PowerupDefinition.h"

#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <tinyxml.h>

namespace
{

using testsupport::ReadWholeFile;
using testsupport::Repository;

// The definitions of data/powerups.xml by name, read as the table reads them.
std::map<std::string, PowerupDefinition> GamePowerups()
{
    // A missing or unparsable file leaves no root element, so the loop never runs and the map
    // comes back empty, which the size check in the test then reports.
    TiXmlDocument document;
    document.Parse(ReadWholeFile(Repository() / "data/powerups.xml").c_str());
    std::map<std::string, PowerupDefinition> powerups;
    const TiXmlElement* root = document.FirstChildElement("powerups");
    for (const TiXmlElement* element = root ? root->FirstChildElement("powerup") : nullptr;
         element != nullptr; element = element->NextSiblingElement("powerup"))
    {
        const PowerupDefinition definition(*element);
        // std::map::emplace keeps the first definition of a repeated name and drops later ones, so
        // a duplicate shows up only as a count mismatch.
        powerups.emplace(definition.GetName(), definition);
    }
    return powerups;
}

// Every power-up the board acts on, with levels that cost more the higher
// they go, fill faster the more levels are bought, and carry the option the
// board reads.
TEST(GameDataTest, ThePowerupTableHoldsEveryPowerupTheBoardKnows)
{
    const std::map<std::string, PowerupDefinition> powerups = GamePowerups();
    // Each name is paired with the option key its levels must carry; a null key, as for
    // remove_color, skips the option check for that power-up.
    const std::pair<const char*, const char*> known[] = {
        {"recolor", "halfwidth"},   {"remove_block", "halfwidth"}, {"remove_col", "halfwidth"},
        {"remove_color", nullptr},  {"remove_rb", "count"},        {"remove_row", "halfwidth"},
        {"reshuffle", "halfwidth"}, {"rnd_bombs", "count"},
    };
    // Comparing sizes as well as finding each name means an extra, unlisted power-up in the file
    // also fails the test.
    EXPECT_EQ(powerups.size(), std::size(known));
    for (const auto& [name, option] : known)
    {
        SCOPED_TRACE(name);
        const auto found = powerups.find(name);
        // ASSERT returns from the whole test body, so one missing name stops the checks for the
        // names after it too.
        ASSERT_NE(found, powerups.end());
        const PowerupDefinition& definition = found->second;
        // At least two levels guarantees the price loop compares at least one pair and keeps top
        // at 1 or more.
        ASSERT_GE(definition.GetLevelCount(), 2u);
        // Only the reshuffle's first level is free: a new player's first visit to the shop.
        EXPECT_EQ(definition.GetLevelPrice(0) == 0, std::string(name) == "reshuffle");
        const std::uint32_t top = definition.GetLevelCount() - 1;
        for (std::uint32_t level = 0; level <= top; ++level)
        {
            if (level > 0)
            {
                // Strictly rising prices: with prices 0, 50, 120 every step passes, while 50, 50
                // fails.
                EXPECT_GT(definition.GetLevelPrice(level), definition.GetLevelPrice(level - 1));
            }
            EXPECT_NE(definition.GetFillingTime(level, level), 1000u) << "a listed time";
            // For each level, passing the top index as the second argument must give a time no
            // longer than passing the level itself, so buying more levels never slows filling.
            EXPECT_LE(definition.GetFillingTime(level, top),
                      definition.GetFillingTime(level, level));
            if (option)
            {
                // The option must hold a non-empty value at every level, not only at level 0.
                EXPECT_FALSE(definition.GetLevelOption(level, option).ToString().empty());
            }
        }
    }
}

TEST(GameDataTest, TheDefaultsNameEverySettingTheGameReads)
{
    core::Config& config = *core::Config::Instance();
    // The defaults are parsed into the process-wide Config instance, so the values stay set for
    // later tests run in the same process.
    config.Parse(core::ptr<io::IStream>(
                     new io::File((Repository() / "data/defaults.cfg").string(), io::MODE_READ)),
                 true);
    for (const char* key : {"fullscreen",
                            "sfx_volume",
                            "music_volume",
                            "fps_limit_active",
                            "fps_limit_inactive",
                            "language",
                            "lod",
                            "localized_data",
                            "fall_delay",
                            "wow1",
                            "wow2",
                            "wow3",
                            "highlight_threshold",
                            "highlight2_threshold",
                            "random_animations_period",
                            "lightwave_period",
                            "lightwave_step_time",
                            "lightwave_threshold",
                            "bonus_animation_length",
                            "bonus_animation_emissions_count",
                            "replater_action_period",
                            "makebadball_action_period",
                            "timeout_time",
                            "cheats_enabled"})
    {
        // A key absent from the file reads back as UNSET; the key is streamed so the failure names
        // it.
        EXPECT_NE(config.Get(key).GetType(), Value::UNSET) << key;
    }
    // Beyond presence, three values are pinned: cheats off, an empty localized_data, and a
    // non-zero emission count.
    EXPECT_FALSE(config.Get("cheats_enabled").AsBool());
    EXPECT_TRUE(config.Get("localized_data").ToString().empty());
    EXPECT_NE(config.Get("bonus_animation_emissions_count").AsUInt32(), 0u);
}

} // namespace
