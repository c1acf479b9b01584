/*
 * Tests the port's millisecond clock and sleep: the clock never steps back between reads, and
 * Sleep waits its full time even when signals keep interrupting it.
 */
#include "port/win32/Time.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>
#include <thread>

namespace
{

TEST(Win32Time, ClockNeverGoesBackwardsAndSleepWaits)
{
    const std::uint32_t start = port::win32::TimeGetTime();
    std::uint32_t previous = start;
    for (int i = 0; i < 1000; ++i)
    {
        const std::uint32_t now = port::win32::TimeGetTime();
        // The subtraction is unsigned, so a clock going backwards would wrap to a huge difference
        // and fail, while a forward wrap of the 32-bit counter still gives a small one.
        EXPECT_LT(now - previous, 1000u) << "unsigned difference must stay small";
        previous = now;
    }
    port::win32::Sleep(20);
    EXPECT_GE(port::win32::TimeGetTime() - start, 20u);
}

std::atomic<int> g_signalsCaught{0};

void CountSignal(int)
{
    ++g_signalsCaught;
}

TEST(Win32Time, SleepGoesOnAfterASignal)
{
    // With sa_flags left at 0, there is no SA_RESTART, so the signal interrupts sleeping system
    // calls instead of letting them resume.
    struct sigaction action = {};
    action.sa_handler = &CountSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction previous = {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    g_signalsCaught = 0;
    std::atomic<bool> asleep{true};
    const pthread_t sleeper = pthread_self();
    // The helper thread signals the main thread about every 5 ms for as long as it is asleep.
    std::thread interrupter(
        [&]
        {
            while (asleep)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (asleep)
                {
                    pthread_kill(sleeper, SIGUSR1);
                }
            }
        });

    const auto start = std::chrono::steady_clock::now();
    port::win32::Sleep(100);
    const auto slept = std::chrono::steady_clock::now() - start;
    asleep = false;
    interrupter.join();
    // The previous handler is put back so later tests keep the usual SIGUSR1 behaviour.
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_GT(g_signalsCaught, 0);
    // A Sleep that returned at its first interruption would fall well short of 100 ms.
    EXPECT_GE(slept, std::chrono::milliseconds(100));
}

} // namespace
