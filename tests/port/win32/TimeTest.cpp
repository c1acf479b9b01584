#include "port/win32/Time.h"

#include <gtest/gtest.h>

namespace
{

TEST(Win32Time, ClockNeverGoesBackwardsAndSleepWaits)
{
    const std::uint32_t start = port::win32::TimeGetTime();
    std::uint32_t previous = start;
    for (int i = 0; i < 1000; ++i)
    {
        const std::uint32_t now = port::win32::TimeGetTime();
        EXPECT_LT(now - previous, 1000u) << "unsigned difference must stay small";
        previous = now;
    }
    port::win32::Sleep(20);
    EXPECT_GE(port::win32::TimeGetTime() - start, 20u);
}

} // namespace
