/*
 * Tests ScoreTable and the ScoreTables registry. Insert keeps entries in descending score order,
 * with ties in arrival order, at most ten rows, and rejects zero scores. Load reads a count
 * followed by name, score and time rows, then sorts and truncates them and replaces a time of zero
 * with the current time. A damaged file keeps the rows read before the damage and logs one line.
 * Save writes the same layout in table order, and AddScore reloads the file, inserts the entry and
 * prints the table.
 */
#include "vyr/game/ScoreTable.h"

#include "tests/support/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorkingFolder.h"
#include "vyr/game/ScoreTables.h"

#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using iotest::AppendInt32;
using iotest::AppendString;
using iotest::Bytes;

// One record of the file layout that ScoreFile writes.
struct Row
{
    std::string name;
    std::uint32_t score;
    std::int32_t time;
};

// Writes the row count, then each row's name, score and time, through the iotest helpers.
Bytes ScoreFile(const std::vector<Row>& rows)
{
    Bytes bytes;
    AppendInt32(bytes, static_cast<std::int32_t>(rows.size()));
    for (const Row& row : rows)
    {
        AppendString(bytes, row.name);
        AppendInt32(bytes, static_cast<std::int32_t>(row.score));
        AppendInt32(bytes, row.time);
    }
    return bytes;
}

core::ptr<game::ScoreEntry> Entry(const std::string& name, std::uint32_t score)
{
    // Every test entry carries time 1000.
    return core::ptr<game::ScoreEntry>(new game::ScoreEntry(name, score, 1000));
}

// "name:score" of every entry, in table order.
std::vector<std::string> Rows(const game::ScoreTable& table)
{
    std::vector<std::string> rows;
    // Stops at the first zero score, relying on GetEntry past the end returning a fresh entry that
    // scores 0.
    for (std::uint32_t i = 0; table.GetEntry(i)->GetScore() != 0; ++i)
    {
        rows.push_back(table.GetEntry(i)->GetName() + ":" +
                       std::to_string(table.GetEntry(i)->GetScore()));
    }
    return rows;
}

// A table of ten entries, "e0" scoring 100 down to "e9" scoring 10.
game::ScoreTable FullTable()
{
    game::ScoreTable table;
    for (std::uint32_t i = 0; i < 10; ++i)
    {
        table.Insert(Entry("e" + std::to_string(i), 100 - 10 * i));
    }
    return table;
}

class ScoreTableTest : public testing::Test
{
protected:
    // Keeps each test's files under its own working folder.
    std::string Path(const std::string& name) const { return m_folder.Base() + name; }

    testsupport::WorkingFolder m_folder;
    testsupport::LogCapture log;
};

TEST_F(ScoreTableTest, InsertionKeepsDescendingOrderAndTiesInArrival)
{
    game::ScoreTable table;
    EXPECT_EQ(table.GetLastInserted(), -1);
    const struct
    {
        const char* name;
        std::uint32_t score;
        bool placed;
        std::int32_t index;
    } steps[] = {
        {"a", 50, true, 0},
        {"b", 80, true, 0},
        {"c", 50, true, 2},
        {"z", 0, false, -1},
        {"top", 4294967295u, true, 0},
    };
    for (const auto& step : steps)
    {
        EXPECT_EQ(table.Insert(Entry(step.name, step.score)), step.placed) << step.name;
        EXPECT_EQ(table.GetLastInserted(), step.index) << step.name;
    }
    EXPECT_EQ(Rows(table), (std::vector<std::string>{"top:4294967295", "b:80", "a:50", "c:50"}));
}

TEST_F(ScoreTableTest, FullTableDropsItsLastEntry)
{
    const struct
    {
        std::uint32_t score;
        bool placed;
        std::int32_t index;
        const char* last;
    } cases[] = {
        {10, false, -1, "e9:10"},
        {11, true, 9, "new:11"},
        {500, true, 0, "e8:20"},
    };
    for (const auto& c : cases)
    {
        game::ScoreTable table = FullTable();
        EXPECT_EQ(table.Insert(Entry("new", c.score)), c.placed) << c.score;
        EXPECT_EQ(table.GetLastInserted(), c.index) << c.score;
        const std::vector<std::string> rows = Rows(table);
        ASSERT_EQ(rows.size(), 10u) << c.score;
        EXPECT_EQ(rows.back(), c.last) << c.score;
    }
}

TEST_F(ScoreTableTest, EntryPastTheEndIsFreshAndBelongsToNobody)
{
    game::ScoreTable table;
    table.Insert(Entry("a", 5));
    // Captured before the call, so the fresh entry must carry the current time or later.
    const std::int32_t before = static_cast<std::int32_t>(std::time(nullptr));
    const core::ptr<game::ScoreEntry> fresh = table.GetEntry(1);
    EXPECT_EQ(fresh->GetName(), "");
    EXPECT_EQ(fresh->GetScore(), 0u);
    EXPECT_GE(fresh->GetTime(), before);
    // A use count of 1 shows the table kept no reference to the fresh entry.
    EXPECT_EQ(fresh.UseCount(), 1);
    EXPECT_EQ(Rows(table), std::vector<std::string>{"a:5"});
}

TEST_F(ScoreTableTest, LoadingSortsKeepsTheTopTenAndStampsTimeZero)
{
    std::vector<Row> twelve;
    for (std::uint32_t i = 0; i < 12; ++i)
    {
        // Even rows score 40 and odd rows 31 to 41. After sorting, p11:41 leads, the 40s keep file
        // order, and the ten-row limit cuts 33 and 31. The zero-score row is dropped, and the
        // earlier "old" entry does not survive the load.
        twelve.push_back({"p" + std::to_string(i), i % 2 == 0 ? 40u : 30u + i, 77});
    }
    twelve.push_back({"zero", 0, 77});
    iotest::WriteFile(Path("t.sc"), ScoreFile(twelve));
    game::ScoreTable table;
    table.Insert(Entry("old", 1));
    table.Load(Path("t.sc"));
    EXPECT_EQ(Rows(table),
              (std::vector<std::string>{"p11:41", "p0:40", "p2:40", "p4:40", "p6:40", "p8:40",
                                        "p10:40", "p9:39", "p7:37", "p5:35"}));
    EXPECT_EQ(table.GetLastInserted(), -1);

    const std::int32_t before = static_cast<std::int32_t>(std::time(nullptr));
    // A stored time of 0 becomes the load time, while 12345 is kept.
    iotest::WriteFile(Path("now.sc"), ScoreFile({{"a", 3, 0}, {"b", 2, 12345}}));
    table.Load(Path("now.sc"));
    EXPECT_GE(table.GetEntry(0)->GetTime(), before);
    EXPECT_EQ(table.GetEntry(1)->GetTime(), 12345);

    // A missing file leaves the table as it was and logs nothing.
    table.Load(Path("missing.sc"));
    EXPECT_EQ(Rows(table), (std::vector<std::string>{"a:3", "b:2"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScoreTableTest, DamagedFileKeepsTheEntriesReadBeforeTheDamage)
{
    const Bytes whole = ScoreFile({{"ann", 9, 5}, {"bob", 7, 5}});
    const auto cut = [&](std::size_t size) { return Bytes(whole.begin(), whole.begin() + size); };
    Bytes hugeCount = whole;
    // Byte 3 acts as the count's high byte, making the count huge here and negative in the next
    // case.
    hugeCount[3] = 0x7F;
    Bytes negativeCount = whole;
    negativeCount[3] = 0xFF;
    Bytes hugeName = whole;
    // Per its case label, byte 22 lies in the second name's length.
    hugeName[22] = 0x7F;
    const struct
    {
        const char* what;
        Bytes bytes;
        std::vector<std::string> rows;
    } cases[] = {
        {"empty file", {}, {}},
        {"cut in the second name", cut(22), {"ann:9"}},
        {"cut in the last time", cut(whole.size() - 1), {"ann:9"}},
        {"huge count", hugeCount, {"ann:9", "bob:7"}},
        {"negative count", negativeCount, {}},
        {"huge name length", hugeName, {"ann:9"}},
    };
    for (const auto& c : cases)
    {
        log.Clear();
        iotest::WriteFile(Path("bad.sc"), c.bytes);
        game::ScoreTable table;
        table.Load(Path("bad.sc"));
        EXPECT_EQ(Rows(table), c.rows) << c.what;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"Damaged score file: " + Path("bad.sc")})
            << c.what;
    }
}

TEST_F(ScoreTableTest, SavedFileReadsBackInTableOrder)
{
    game::ScoreTable table;
    // Inserted low first, yet saved high first.
    table.Insert(core::ptr<game::ScoreEntry>(new game::ScoreEntry("lo", 2, 20)));
    table.Insert(core::ptr<game::ScoreEntry>(new game::ScoreEntry("hi", 9, 90)));
    table.Save(Path("s.sc"));
    EXPECT_EQ(iotest::ReadFile(Path("s.sc")), ScoreFile({{"hi", 9, 90}, {"lo", 2, 20}}));
}

TEST_F(ScoreTableTest, AddScoreReadsTheFileAgainAndPrintsTheTable)
{
    // Written with a bare name because AddScore finds the table file by the name "board".
    iotest::WriteFile("board.sc", ScoreFile({{"ann", 9, 5}, {"bob", 7, 5}}));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(game::ScoreTables::Instance()->AddScore("board", Entry("cy", 8)));
    // The entry just inserted is marked with "*".
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Player\tScore\nann\t9\n*cy\t8\nbob\t7\n");

    const core::ptr<game::ScoreTable> table =
        game::ScoreTables::Instance()->GetTable("board", true);
    EXPECT_EQ(Rows(*table), (std::vector<std::string>{"ann:9", "cy:8", "bob:7"}));
    // A call with false leaves the same table object holding only the file's two rows, so AddScore
    // did not save "cy".
    game::ScoreTables::Instance()->GetTable("board", false);
    EXPECT_EQ(Rows(*table), (std::vector<std::string>{"ann:9", "bob:7"}))
        << "the insertion was not written";
}

} // namespace
