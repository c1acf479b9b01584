#pragma once

#include "tests/support/MemoryVertexBuffer.h"
#include "tests/support/NullRender.h"
#include "tests/support/NullTexture.h"
#include "vyr/io/IStream.h"

#include <memory>

namespace testsupport
{

// Draws nothing and records nothing, so it costs no time nor allocation of
// its own per draw; hands out a picture for every file found and vertex
// buffers that keep their vertices.
class QuietRender : public NullRender
{
public:
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(unsigned count) override
    {
        return std::make_unique<MemoryVertexBuffer>(count == 0 ? 4 : count);
    }
    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream> stream) override
    {
        return stream ? std::make_unique<NullTexture>() : nullptr;
    }
};

} // namespace testsupport
