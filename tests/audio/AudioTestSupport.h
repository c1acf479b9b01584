#pragma once

#include "tests/port/bass/TestSounds.h"
#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"
#include "vyr/io/MemoryStream.h"

#include <cstdint>

namespace audiotest
{

// A stream over bytes the caller keeps alive while it is read.
inline core::ptr<io::IStream> StreamOver(const testsounds::Bytes& bytes)
{
    return core::ptr<io::IStream>(
        new io::MemoryStream(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
}

} // namespace audiotest
