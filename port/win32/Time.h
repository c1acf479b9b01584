#pragma once

#include <cstdint>

namespace port::win32
{

// Milliseconds of a monotonic clock in 32 bits. The count wraps after about
// 49 days, so callers take differences as unsigned values.
std::uint32_t TimeGetTime();

// Suspends the calling thread for at least the given milliseconds.
void Sleep(std::uint32_t milliseconds);

} // namespace port::win32
