#include "vyr/core/Log.h"
#include "vyr/game/ScoreTable.h"
#include "vyr/platform/Platform.h"
#include "vyr/script/GlobalFunctions.h"
#include "vyr/script/RubyArguments.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace script
{
namespace
{

// The rows of a score table that scripts get.
constexpr std::uint32_t shownRows = 10;

// A name that stays inside the folder it is put in.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// The table's file in the per-user folder named after it. The platform puts
// a named folder inside the per-user base folder, so the base is asked for
// with the empty name: reading creates no folder for the table.
std::string ScoreFilePath(const std::string& table)
{
    return platform::Platform::Instance()->GetSettingsFolder(0, "") + table + "/" + table + ".sc";
}

// The local time of a moment, as month/day/year hours:minutes.
std::string FormatMoment(std::time_t moment)
{
    std::tm local{};
    std::array<char, 48> text{};
    if (!localtime_r(&moment, &local) ||
        std::strftime(text.data(), text.size(), "%m/%d/%Y %H:%M", &local) == 0)
    {
        return std::string();
    }
    return text.data();
}

// The name, the score and the moment; a score of 0 shows only the name.
std::vector<std::string> ScoreRow(const game::ScoreEntry& entry)
{
    const bool scored = entry.GetScore() != 0;
    return {entry.GetName(), scored ? std::to_string(entry.GetScore()) : std::string(),
            scored ? FormatMoment(entry.GetTime()) : std::string()};
}

// scores_get(ignored, table): the first ten rows of the named score table;
// a table name that is no plain file name is refused and reads as empty.
VALUE GetScores(VALUE, VALUE, VALUE tableName)
{
    CheckText(tableName);
    return Guarded(
        [tableName]
        {
            const std::string name = Text(tableName);
            game::ScoreTable table;
            if (IsPlainFileName(name))
            {
                table.Load(ScoreFilePath(name));
            }
            else
            {
                core::Log::Instance()->Printf("scores_get: refused table name %s", name.c_str());
            }
            std::vector<std::vector<std::string>> rows;
            for (std::uint32_t index = 0; index < shownRows; ++index)
            {
                rows.push_back(ScoreRow(*table.GetEntry(index)));
            }
            return NewArray(rows);
        });
}

} // namespace

void DefineScoreFunctions()
{
    rb_define_global_function("scores_get", GetScores, 2);
}

} // namespace script
