/*
 * Implements millisecond timing over the POSIX monotonic clock and nanosleep.
 */
#include "port/win32/Time.h"

#include <cerrno>
#include <ctime>

namespace port::win32
{

std::uint32_t TimeGetTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // Keeps the low 32 bits, so the count wraps to 0 after 2^32 milliseconds.
    return static_cast<std::uint32_t>(ms);
}

void Sleep(std::uint32_t milliseconds)
{
    timespec left{static_cast<time_t>(milliseconds / 1000u),
                  static_cast<long>(milliseconds % 1000u) * 1000000L};
    // On an interruption nanosleep writes the remaining time into left, so the loop sleeps only
    // for what remains; other errors end it.
    while (nanosleep(&left, &left) == -1 && errno == EINTR)
    {
    }
}

} // namespace port::win32
