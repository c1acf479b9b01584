/*
 * Tests for LevelSet. They cover reading a level-set XML file or stream into one flat level list
 * with episodes, options, bonuses and corner points, and assigning ids and uids. They also cover
 * keeping the old list when a load fails, saying why a set is empty, moving levels, and saving the
 * set back as text. The fixture writes each text to a new file in a temporary folder before
 * loading it.
 */
#include "zk/levels/LevelSet.h"

#include "tests/support/TempFolder.h"
#include "tests/zk/ZkTestSupport.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/io/XmlCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

class LevelSetTest : public zktest::ZkTest
{
protected:
    // Writes the text to a new file and loads it.
    void Load(const std::string& text)
    {
        // The counter numbers the files from 1 in each test, so the second Load of a test reads
        // levels2.xml, the name FailedLoadsKeepTheSet expects in its error. Every load gets its
        // own path; the WhyEmpty test, which reuses one path, has to clear io::XmlCache first.
        const std::string path = folder.Base() + "levels" + std::to_string(++files) + ".xml";
        std::ofstream(path, std::ios::binary) << text;
        set.Load(path);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (std::uint32_t i = 0; i < set.GetLevelCount(); ++i)
        {
            names.push_back(set.GetLevel(i)->GetName());
        }
        return names;
    }

    testsupport::TempFolder folder;
    LevelSet set;
    int files = 0;
};

const char* const episodes = R"(<?xml version="1.0"?>
<levelset name="main" last_uid="10">
  <level id="5" name="A"/>
  <episode id="7" name="E" uid="0">
    <options><option name="time_limit" value="1"/></options>
    <level id="3" name="B" uid="50"/>
    <episode id="8"><level name="C"/></episode>
  </episode>
  <comment><level name="hidden"/></comment>
  <episode id="7" name="E2"><level name="D" uid="0"/></episode>
  <level id="9" name="F" revision="4x">
    <options>
      <option name="time_limit" value="90"/>
      <option name="map" value="1;0;3"/>
    </options>
    <bonuses>
      <bonus name="badball" prob="5" delay="2"/>
      <bonus name="badball" prob="7"/>
      <bonus prob="3"/>
      <other name="remove_row" prob="9"/>
    </bonuses>
    <map_tc x0="1" y0="2" x1="3" y1="4" x2="5" y2="6" x3="7.5" y3="8"/>
  </level>
</levelset>
)";

TEST_F(LevelSetTest, ReadsEpisodesIntoOneFlatList)
{
    Load(episodes);
    EXPECT_EQ(set.GetName(), "main");
    // The level inside the comment element is skipped, and level C of the nested episode falls
    // between B and D.
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D", "F"}));
    // A has no uid and gets last_uid + 1 = 11, B keeps its 50, C gets 12, D's uid of 0 counts as
    // none and gets 13, and F gets 14. The kept 50 does not move the counter, so the last uid is
    // 14.
    const std::vector<std::uint32_t> uids = {11, 50, 12, 13, 14};
    for (std::uint32_t i = 0; i < set.GetLevelCount(); ++i)
    {
        EXPECT_EQ(set.GetLevel(i)->GetId(), static_cast<std::int32_t>(i)) << "ids follow the list";
        EXPECT_EQ(set.GetLevel(i)->GetUid(), uids[i]) << i;
    }
    EXPECT_EQ(set.GetLastUid(), 14u);

    // Episodes are keyed by id, 7 and the nested 8, so the second 7 adds nothing; the episode's
    // own uid of 0 is kept, not assigned.
    ASSERT_EQ(set.GetEpisodes().size(), 2u);
    const Episode& first = *set.GetEpisodes().at(7);
    EXPECT_EQ(first.GetName(), "E") << "a repeated episode id keeps the first record";
    EXPECT_EQ(first.GetUid(), 0u);
    EXPECT_EQ(first.Get("time_limit").AsUInt32(), 1u);
    EXPECT_EQ(set.GetLevel(1)->Get("time_limit").AsUInt32(), 0u) << "episode options stay there";
}

TEST_F(LevelSetTest, ReadsOptionsBonusesAndCorners)
{
    Load(episodes);
    const Level& level = *set.GetLevel(4);
    // The revision "4x" reads as 4.
    EXPECT_EQ(level.GetRevision(), 4u);
    EXPECT_EQ(level.Get("time_limit").ToString(), "90");
    EXPECT_EQ(level.Get("map").ToString(), "1;0;3");
    EXPECT_EQ(level.GetBonus("badball").GetProb(), 7u) << "a later bonus replaces";
    EXPECT_EQ(level.GetBonus("badball").GetDelay(), 0u);
    // A bonus with no name is stored under "unknown", while the one in an other element is not
    // read at all, so asking for remove_row gives an empty bonus named "unknown" with zeros.
    EXPECT_EQ(level.GetBonus("unknown").GetProb(), 3u);
    const Bonus missing = level.GetBonus("remove_row");
    EXPECT_EQ(missing.GetName(), "unknown");
    EXPECT_EQ(missing.GetProb(), 0u);
    EXPECT_EQ(missing.GetDelay(), 0u);
    EXPECT_EQ(level.GetMapTc()[3], (math::Point{7.5f, 8}));
    EXPECT_EQ(level.GetMapTc()[0], (math::Point{1, 2}));
}

TEST_F(LevelSetTest, UidsContinueFromTheSetWithoutLastUid)
{
    Load(R"(<levelset><level/><level uid="0"/></levelset>)");
    // Without last_uid the first level gets 2 and the uid="0" level again counts as having none. A
    // second load goes on from 3 and gives 4 instead of starting over.
    EXPECT_EQ(set.GetLevel(0)->GetUid(), 2u);
    EXPECT_EQ(set.GetLevel(1)->GetUid(), 3u);
    Load(R"(<levelset><level/></levelset>)");
    EXPECT_EQ(set.GetLevel(0)->GetUid(), 4u);
}

TEST_F(LevelSetTest, FailedLoadsKeepTheSet)
{
    Load(episodes);
    const core::ptr<Level> kept = set.GetLevel(0);
    // Broken XML, a file whose root is not levelset and a missing file each leave in place the
    // list, the last uid and even the same Level objects.
    Load("<levelset><level name=\"X\"></levelset>");
    Load("<other><level name=\"Y\"/></other>");
    set.Load(folder.Base() + "missing.xml");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D", "F"}));
    EXPECT_EQ(set.GetLastUid(), 14u);
    EXPECT_EQ(set.GetLevel(0), kept);
    const std::string error = "Error loading levelset: " + folder.Base() + "levels2.xml : ";
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [&](const std::string& line) { return line.rfind(error, 0) == 0; }),
              1);
}

// Every file that gives no level says why, both in the log as it is read and
// to whoever later finds the set empty; a good read forgets the reason.
TEST_F(LevelSetTest, AFileThatGivesNoLevelSaysWhy)
{
    struct Case
    {
        const char* text; // null: no file
        const char* reason;
        bool logged;
    };
    const Case cases[] = {
        {nullptr, "not found", true},
        {"<levelset><level name=\"X\">", "Error reading Element value.", true},
        {"<other><level/></other>", "no levelset element", true},
        {"<levelset name=\"none\"/>", "no level", false},
    };
    EXPECT_EQ(set.WhyEmpty(), "no level set read");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        log.Clear();
        const std::string path = folder.Base() + "unreadable.xml";
        // The file from the previous case is removed so the missing-file case really has none, and
        // the cache is cleared because every case reads this same path.
        std::filesystem::remove(path);
        if (c.text)
        {
            std::ofstream(path, std::ios::binary) << c.text;
        }
        io::XmlCache::Instance()->Clear();
        set.Load(path);
        const std::string why = path + " : " + c.reason;
        EXPECT_EQ(set.WhyEmpty(), why);
        // An empty but well-formed set gives the reason "no level" without logging it; the other
        // reasons are logged after the error prefix.
        EXPECT_EQ(log.Contains("Error loading levelset: " + why), c.logged);
    }
    Load("<levelset><level/></levelset>");
    EXPECT_EQ(set.WhyEmpty(), "");
}

TEST_F(LevelSetTest, LevelsOutliveAReload)
{
    Load(episodes);
    // The held pointer keeps level A alive after the reload has replaced the whole list.
    const core::ptr<Level> held = set.GetLevel(0);
    Load(R"(<levelset><level name="new"/></levelset>)");
    EXPECT_EQ(held->GetName(), "A");
    EXPECT_EQ(Names(), (std::vector<std::string>{"new"}));
}

TEST_F(LevelSetTest, LookupsAndMovesStopAtTheEnds)
{
    EXPECT_FALSE(set.GetLevel(0));
    EXPECT_FALSE(set.GetNextLevel(0));
    Load(R"(<levelset><level name="a"/><level name="b"/><level name="c"/></levelset>)");
    EXPECT_FALSE(set.GetLevel(3));
    EXPECT_FALSE(set.GetLevel(0xFFFFFFFFu));
    EXPECT_FALSE(set.GetNextLevel(2));
    EXPECT_FALSE(set.GetNextLevel(0xFFFFFFFFu)) << "index + 1 does not wrap to the first level";
    EXPECT_EQ(set.GetNextLevel(0)->GetName(), "b");

    // Moves that cannot happen return the index unchanged: the first level up, the last down, or
    // any index past the end.
    EXPECT_EQ(set.MoveLevelUp(0), 0);
    EXPECT_EQ(set.MoveLevelUp(7), 7);
    EXPECT_EQ(set.MoveLevelDown(2), 2u);
    EXPECT_EQ(set.MoveLevelDown(0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    // Moving c up swaps it with b and returns its new index 1; MoveLevelUp returns a signed index
    // while MoveLevelDown returns an unsigned one.
    EXPECT_EQ(set.MoveLevelUp(2), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(set.GetLevel(1)->GetId(), 2) << "ids stay until the next load";
    EXPECT_EQ(set.MoveLevelDown(0), 1u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(LevelSetTest, SavesTheExactText)
{
    Load(R"(<levelset name="x" last_uid="1">
  <episode id="1"><level name="A" revision="0">
    <options><option name="time_limit" value="60"/></options>
    <bonuses><bonus name="badball" prob="5" delay="0"/></bonuses>
    <map_tc x0="1" y0="1" x1="1" y1="1" x2="1" y2="1" x3="1" y3="1"/>
  </level></episode>
</levelset>)");
    const std::string path = folder.Base() + "saved.xml";
    set.Save(path);
    std::ostringstream saved;
    saved << std::ifstream(path, std::ios::binary).rdbuf();
    // The saved text drops the set's name, the episode and the map_tc corners. It writes the level
    // at top level with its list id 0 and its newly given uid 2, and raises last_uid to 2.
    EXPECT_EQ(saved.str(), "<?xml version=\"1.0\"?>\n"
                           "<levelset last_uid=\"2\">\n"
                           "<level id=\"0\" name=\"A\" uid=\"2\" revision=\"0\">\n"
                           "<options>\n"
                           "<option name=\"time_limit\" value=\"60\"/>\n"
                           "</options>\n"
                           "<bonuses>\n"
                           "<bonus name=\"badball\" prob=\"5\" delay=\"0\" />\n"
                           "</bonuses>\n"
                           "</level>\n"
                           "</levelset>\n");
}

TEST_F(LevelSetTest, SavedNamesReadBackUnchanged)
{
    const std::string name = "Tom & \"Jerry\" <3> 'x'";
    // Entities in names and values are decoded on load and must be escaped again on save for the
    // second set to read the same strings.
    Load("<levelset><level name=\"Tom &amp; &quot;Jerry&quot; &lt;3&gt; 'x'\">"
         "<options><option name=\"a&lt;b\" value=\"&amp;&quot;\"/></options>"
         "<bonuses><bonus name=\"&gt;\" prob=\"1\"/></bonuses></level></levelset>");
    ASSERT_EQ(set.GetLevel(0)->GetName(), name);
    const std::string path = folder.Base() + "escaped.xml";
    set.Save(path);

    LevelSet again;
    again.Load(path);
    ASSERT_EQ(again.GetLevelCount(), 1u);
    EXPECT_EQ(again.GetLevel(0)->GetName(), name);
    EXPECT_EQ(again.GetLevel(0)->Get("a<b").ToString(), "&\"");
    EXPECT_EQ(again.GetLevel(0)->GetBonus(">").GetProb(), 1u);
}

TEST_F(LevelSetTest, SaveToAFolderWritesNothing)
{
    Load(R"(<levelset><level name="a"/></levelset>)");
    set.Save(folder.Base());
    set.Save(folder.Base() + "no/such/folder.xml");
    EXPECT_FALSE(std::ifstream(folder.Base() + "no/such/folder.xml").good());
}

TEST_F(LevelSetTest, ReadsFromAStreamWithoutItsLastUid)
{
    const std::string text = R"(<levelset name="s" last_uid="40"><level/></levelset>)";
    // LoadFile does not take the stream's last_uid of 40, so the level gets 2, as in a file
    // without one.
    set.LoadFile(core::ptr<io::IStream>(
        new io::MemoryStream(text.data(), static_cast<std::uint32_t>(text.size()))));
    EXPECT_EQ(set.GetName(), "s");
    EXPECT_EQ(set.GetLevel(0)->GetUid(), 2u);

    const std::string broken = "<levelset><level></levelset>";
    set.LoadFile(core::ptr<io::IStream>(
        new io::MemoryStream(broken.data(), static_cast<std::uint32_t>(broken.size()))));
    EXPECT_EQ(set.GetLevelCount(), 1u);
    // A broken stream logs its error under the name levelset and keeps the level read before; an
    // empty pointer changes nothing.
    EXPECT_EQ(log.Lines().back().rfind("Error loading levelset: levelset : ", 0), 0u);
    set.LoadFile(core::ptr<io::IStream>());
    EXPECT_EQ(set.GetLevelCount(), 1u);
}

} // namespace
