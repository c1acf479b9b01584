#pragma once

#include "port/win32/Time.h"
#include "vyr/core/FrameTimer.h"

#include <cstdint>

namespace testsupport
{

// The game clock under a test's control: while one lives, the frame clock
// reads a raw clock the test sets, starting at `start` ms. Set and Advance
// tick the frame clock, so FrameTimer::Now() is the set time exactly.
class GameClock
{
public:
    explicit GameClock(std::uint32_t start = 1000)
    {
        s_raw = start;
        s_stepPerRead = 0;
        core::FrameTimer::Instance()->SetClock(&Read);
    }
    ~GameClock() { core::FrameTimer::Instance()->SetClock(&port::win32::TimeGetTime); }
    GameClock(const GameClock&) = delete;
    GameClock& operator=(const GameClock&) = delete;

    std::uint32_t Now() const { return core::FrameTimer::Instance()->Now(); }

    // The raw clock alone, as interval timers read it; the game time waits
    // for the next tick.
    void SetRaw(std::uint32_t ms) { s_raw = ms; }

    // The raw clock moves on by ms after every read, as if each came that much later.
    void AdvanceOnEveryRead(std::uint32_t ms) { s_stepPerRead = ms; }

    void Set(std::uint32_t ms)
    {
        s_raw = ms;
        core::FrameTimer::Instance()->Tick();
    }
    void Advance(std::uint32_t ms)
    {
        if (ms != 0)
        {
            Set(s_raw + ms);
        }
    }

private:
    static std::uint32_t Read()
    {
        const std::uint32_t now = s_raw;
        s_raw += s_stepPerRead;
        return now;
    }

    static inline std::uint32_t s_raw = 0;
    static inline std::uint32_t s_stepPerRead = 0;
};

} // namespace testsupport
