#pragma once

#include <cstdint>
#include <string>

namespace game
{

// One result of a score table: the player's name, the score and the moment,
// in seconds since 1970-01-01 00:00 UTC.
class ScoreEntry
{
public:
    // A time of 0 stands for now.
    ScoreEntry(const std::string& name, std::uint32_t score, std::int32_t time);

    const std::string& GetName() const { return m_name; }
    std::uint32_t GetScore() const { return m_score; }
    std::int32_t GetTime() const { return m_time; }

private:
    std::string m_name;
    std::uint32_t m_score;
    std::int32_t m_time;
};

} // namespace game
