/*
 * Keeps the game clock: Tick reads the raw clock, smooths it with the frame estimate and stores
 * the result for Now.
 */
#include "vyr/core/FrameTimer.h"

#include "port/win32/Time.h"

namespace core
{

FrameTimer::FrameTimer() : FrameTimer(&port::win32::TimeGetTime) {}

FrameTimer::FrameTimer(Clock clock)
    : m_clock(clock), m_now(clock()), m_last(m_now), m_lastRaw(m_now), m_framesSinceChange(0),
      m_frameEstimate(1)
{
}

void FrameTimer::SetClock(Clock clock)
{
    *this = FrameTimer(clock);
}

void FrameTimer::Tick()
{
    std::uint32_t time = ReadClock();
    if (time == m_lastRaw)
    {
        // From estimate 1 and raw 1000, two ticks reading 1000 give 1000 and 1001; a third reading
        // 1016 measures 16 / 2 = 8, raises the estimate only to 2 and gives 1016.
        time += m_framesSinceChange * m_frameEstimate;
    }
    else
    {
        if (m_framesSinceChange == 0)
        {
            // Guards the division on the first change after construction.
            m_framesSinceChange = 1;
        }
        const std::uint32_t measured = (time - m_lastRaw) / m_framesSinceChange;
        if (measured > m_frameEstimate)
        {
            ++m_frameEstimate;
        }
        else if (measured < m_frameEstimate && m_frameEstimate > 1)
        {
            --m_frameEstimate;
        }
        m_framesSinceChange = 0;
        m_lastRaw = time;
    }
    ++m_framesSinceChange;
    if (time < m_last)
    {
        time = m_last;
    }
    m_last = time;
    m_now = time;
}

} // namespace core
