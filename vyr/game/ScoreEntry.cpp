/*
 * Builds a score entry, replacing a time of 0 by the current clock time in seconds.
 */
#include "vyr/game/ScoreEntry.h"

#include <ctime>

namespace game
{

ScoreEntry::ScoreEntry(const std::string& name, std::uint32_t score, std::int32_t time)
    : m_name(name), m_score(score),
      m_time(time != 0 ? time : static_cast<std::int32_t>(std::time(nullptr)))
{
}

} // namespace game
