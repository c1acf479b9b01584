// The line each finished level adds to the player's statistics file.
#include "vyr/core/FrameTimer.h"
#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/game/UserList.h"
#include "vyr/io/ReplaceFile.h"
#include "vyr/platform/Platform.h"
#include "zk/board/Board.h"

#include <climits>
#include <string>

namespace zk
{
namespace
{

// Column names in the order of the fields written below; AppendToFile is given the header with
// every line.
const std::string header = "username;level_id;level_uid;level_revision;score;play_time;win\r\n";

} // namespace

void Board::WriteStatistics()
{
    const std::uint32_t now = core::FrameTimer::Instance()->Now();
    const core::ptr<game::User> user = game::UserList::Instance()->GetSelectedUser();
    if (!user || !m_level)
    {
        core::Log::Instance()->Write("No statistics written: no player or no level");
        return;
    }
    const std::string folder = platform::Platform::Instance()->GetSettingsFolder(0, "Velmora");
    // Adds a separator only when the folder lacks a trailing '/': "cfg" and "cfg/" both give
    // "cfg/playing_stat.csv".
    const bool separated = !folder.empty() && folder.back() == '/';
    const std::string path = folder + (separated ? "" : "/") + "playing_stat.csv";
    const std::uint32_t run = now - m_startTime;
    // Unsigned arithmetic: play time is the run minus paused time, e.g. 90000 - 30000 = 60000. It
    // is 0 when paused time is not below the run, or when the run exceeds INT32_MAX, as happens
    // when now is before the start.
    const std::uint32_t playTime =
        run > m_pausedTotal && run <= INT32_MAX ? run - m_pausedTotal : 0;
    const std::string fields[] = {
        user->GetName(),
        std::to_string(m_level->GetId()),
        core::ToString(m_level->GetUid()),
        core::ToString(m_level->GetRevision()),
        core::ToString(m_score),
        core::ToString(playTime),
        core::BoolToString(m_won),
    };
    std::string line;
    for (const std::string& field : fields)
    {
        // Every field, the last one included, ends with ';'.
        line += field + ";";
    }
    // A line is written whole or not at all; a failure is logged.
    io::AppendToFile(path, header, line + "\r\n");
}

} // namespace zk
