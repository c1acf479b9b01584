#pragma once

#include <cstdint>
#include <string>

namespace port::win32
{

struct SystemVersion
{
    std::string name;
    std::string release;
};

struct MemoryStatus
{
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

// The running kernel's name and release; empty texts when they cannot be read.
SystemVersion GetSystemVersion();

// Physical memory; zeros when it cannot be read.
MemoryStatus GetMemoryStatus();

} // namespace port::win32
