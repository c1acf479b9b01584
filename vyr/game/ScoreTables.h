#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "vyr/game/ScoreTable.h"

#include <map>
#include <string>

namespace game
{

// Score tables by name, each kept in the file named after it with ".sc"
// appended, in the working folder.
class ScoreTables : public core::Singleton<ScoreTables>
{
public:
    // The table of that name, made empty when new; unless `skipLoad`, read
    // again from its file on every call.
    core::ptr<ScoreTable> GetTable(const std::string& name, bool skipLoad);

    // Reads the table, inserts the entry and prints the table; the file is
    // not written. True when the entry was placed.
    bool AddScore(const std::string& name, const core::ptr<ScoreEntry>& entry);

private:
    std::map<std::string, core::ptr<ScoreTable>> m_tables;
};

} // namespace game
