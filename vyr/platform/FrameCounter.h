#pragma once

#include <cstdint>
#include <functional>

namespace platform
{

// Counts frames, measures frames per second over windows of 100 frames and
// since the last reset, and keeps frames to a minimum period by sleeping.
// The sleep lasts the period less the time since the previous tick read the
// clock (before its own sleep), so cheap frames sleep every other tick.
class FrameCounter
{
public:
    using Clock = std::function<std::uint32_t()>;
    using Sleeper = std::function<void(std::uint32_t milliseconds)>;

    // The frame clock's raw milliseconds and the platform's sleep.
    FrameCounter();
    FrameCounter(Clock clock, Sleeper sleep);

    // Once per frame.
    void Tick();
    // Milliseconds per frame at least; 0 switches the limit off.
    void SetPeriod(std::uint32_t milliseconds) { m_period = milliseconds; }
    // Over the last complete window of frames.
    float GetFps() const { return m_windowRate; }
    // Since construction or the last Reset.
    float GetAverageFps() const { return m_averageRate; }
    void Reset();

    // 1000 / limit in whole milliseconds; 0 (no limit) for a limit of 0 or above 1000.
    static std::uint32_t PeriodForLimit(std::uint32_t framesPerSecond);

private:
    Clock m_clock;
    Sleeper m_sleep;
    std::uint32_t m_firstFrameTime = 0;
    std::uint32_t m_previousWindowEnd;
    std::uint32_t m_lastWindowEnd;
    std::uint32_t m_frameCount = 0;
    std::uint32_t m_framesInWindow = 0;
    float m_windowRate = 0.0f;
    float m_averageRate = 0.0f;
    std::uint32_t m_windowLength = 100;
    std::uint32_t m_previousTickTime = 0;
    std::uint32_t m_period = 0;
};

} // namespace platform
