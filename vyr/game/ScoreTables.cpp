/*
 * Maps table names to shared ScoreTable objects, creating each on first use. The map's operator[]
 * inserts an empty pointer, which the first call then fills.
 */
#include "vyr/game/ScoreTables.h"

namespace game
{

core::ptr<ScoreTable> ScoreTables::GetTable(const std::string& name, bool skipLoad)
{
    core::ptr<ScoreTable>& table = m_tables[name];
    if (!table)
    {
        table = core::ptr<ScoreTable>(new ScoreTable());
    }
    if (!skipLoad)
    {
        table->Load(name + ".sc");
    }
    return table;
}

bool ScoreTables::AddScore(const std::string& name, const core::ptr<ScoreEntry>& entry)
{
    const core::ptr<ScoreTable> table = GetTable(name, false);
    const bool placed = table->Insert(entry);
    table->Dump();
    return placed;
}

} // namespace game
