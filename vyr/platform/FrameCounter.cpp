/*
 * Keeps frame counts and clock readings to derive two rates and a sleep on each Tick; the clock
 * and the sleep are injected, so tests can drive it without the frame timer or the platform.
 */
#include "vyr/platform/FrameCounter.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/platform/Platform.h"

#include <utility>

namespace platform
{
namespace
{

float Rate(std::uint32_t frames, std::uint32_t milliseconds)
{
    // Frames over milliseconds, scaled to per second: 100 frames in 1600 ms give 62.5.
    return static_cast<float>(static_cast<long double>(frames) * 1000.0L /
                              static_cast<long double>(milliseconds));
}

} // namespace

FrameCounter::FrameCounter()
    : FrameCounter([] { return core::FrameTimer::Instance()->ReadClock(); },
                   [](std::uint32_t milliseconds)
                   { Platform::Instance()->Sleep(static_cast<int>(milliseconds)); })
{
}

FrameCounter::FrameCounter(Clock clock, Sleeper sleep)
    : m_clock(std::move(clock)), m_sleep(std::move(sleep)), m_previousWindowEnd(m_clock()),
      m_lastWindowEnd(m_previousWindowEnd)
{
}

void FrameCounter::Tick()
{
    const std::uint32_t now = m_clock();
    // A first frame time of 0 marks no frame since construction; Reset sets it to the clock
    // reading instead, so the next Tick keeps that.
    if (m_firstFrameTime == 0)
    {
        m_firstFrameTime = now;
    }
    ++m_frameCount;
    ++m_framesInWindow;
    if (m_framesInWindow >= m_windowLength)
    {
        m_framesInWindow = 0;
        m_previousWindowEnd = m_lastWindowEnd;
        m_lastWindowEnd = now;
        if (now != m_previousWindowEnd)
        {
            m_windowRate = Rate(m_windowLength, now - m_previousWindowEnd);
        }
    }
    if (now != m_firstFrameTime)
    {
        m_averageRate = Rate(m_frameCount, now - m_firstFrameTime);
    }
    // Unsigned subtraction stays right across a clock wrap; the first Tick measures from 0, so it
    // rarely sleeps.
    const std::uint32_t elapsed = now - m_previousTickTime;
    m_previousTickTime = now;
    if (m_period != 0 && elapsed < m_period)
    {
        m_sleep(m_period - elapsed);
    }
}

void FrameCounter::Reset()
{
    m_firstFrameTime = m_clock();
    m_frameCount = 0;
}

std::uint32_t FrameCounter::PeriodForLimit(std::uint32_t framesPerSecond)
{
    if (framesPerSecond == 0 || framesPerSecond > 1000)
    {
        return 0;
    }
    // Truncates: a limit of 60 gives 16 ms, about 62 frames per second.
    return static_cast<std::uint32_t>(1000.0 / framesPerSecond);
}

} // namespace platform
