/*
 * Reads the kernel name and release through uname and physical memory through sysinfo; a failed
 * call gives the defaulted empty or zero struct.
 */
#include "port/win32/SystemInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace port::win32
{

SystemVersion GetSystemVersion()
{
    utsname names{};
    if (uname(&names) != 0)
    {
        return {};
    }
    return {names.sysname, names.release};
}

MemoryStatus GetMemoryStatus()
{
    struct sysinfo info
    {
    };
    if (sysinfo(&info) != 0)
    {
        return {};
    }
    const std::uint64_t unit = info.mem_unit;
    // sysinfo counts in mem_unit bytes; the unit is widened to 64 bits before multiplying.
    return {info.totalram * unit, info.freeram * unit};
}

} // namespace port::win32
