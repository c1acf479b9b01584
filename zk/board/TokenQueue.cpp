/*
 * PushBack adds to the last run when the worth matches and otherwise opens a new run, ignoring
 * zero counts. PopFront takes one from the first run and drops the run once it is spent, while
 * m_size keeps the total.
 */
#include "zk/board/TokenQueue.h"

namespace zk
{

void TokenQueue::PushBack(std::uint32_t worth, std::uint64_t count)
{
    if (count == 0)
    {
        return;
    }
    if (!m_runs.empty() && m_runs.back().worth == worth)
    {
        m_runs.back().count += count;
    }
    else
    {
        m_runs.push_back({worth, count});
    }
    m_size += count;
}

std::uint32_t TokenQueue::PopFront()
{
    Run& front = m_runs.front();
    const std::uint32_t worth = front.worth;
    if (--front.count == 0)
    {
        m_runs.pop_front();
    }
    --m_size;
    return worth;
}

} // namespace zk
