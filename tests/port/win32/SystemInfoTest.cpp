/*
 * Checks that the version and memory figures come from the running Linux system, with available
 * memory nonzero and at most the total.
 */
#include "port/win32/SystemInfo.h"

#include <gtest/gtest.h>

namespace
{

TEST(SystemInfo, ReportsTheRunningSystem)
{
    const port::win32::SystemVersion version = port::win32::GetSystemVersion();
    EXPECT_EQ(version.name, "Linux");
    EXPECT_FALSE(version.release.empty());

    const port::win32::MemoryStatus memory = port::win32::GetMemoryStatus();
    EXPECT_GT(memory.totalBytes, 0u);
    EXPECT_GT(memory.availableBytes, 0u);
    EXPECT_LE(memory.availableBytes, memory.totalBytes);
}

} // namespace
