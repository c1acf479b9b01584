#pragma once

#include <cstdint>
#include <deque>

namespace zk
{

// The worths of the tokens still to enter the board, in order. Kept as runs
// of equal worths, so a level asking for millions of tokens costs three runs.
class TokenQueue
{
public:
    void Clear()
    {
        m_runs.clear();
        m_size = 0;
    }
    void PushBack(std::uint32_t worth, std::uint64_t count = 1);
    // The front worth, taken out; the caller checks IsEmpty first.
    std::uint32_t PopFront();

    bool IsEmpty() const { return m_size == 0; }
    std::uint64_t Size() const { return m_size; }

private:
    struct Run
    {
        std::uint32_t worth;
        std::uint64_t count;
    };

    std::deque<Run> m_runs;
    std::uint64_t m_size = 0;
};

} // namespace zk
