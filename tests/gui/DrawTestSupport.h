#pragma once

#include "tests/gui/GuiTestSupport.h"
#include "tests/support/MemoryVertexBuffer.h"
#include "tests/support/NullTexture.h"
#include "tests/support/RecordingIndexBuffer.h"
#include "tests/support/RecordingRender.h"
#include "vyr/render/Render.h"

#include <memory>

namespace guitest
{

// The recording renderer with textures for every file that exists and
// vertex and index buffers in memory. Indexed draws are recorded as
// "DrawIndexed" with their vertex buffer.
class PictureRender : public testsupport::RecordingRender
{
public:
    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream> stream) override
    {
        return stream ? std::make_unique<testsupport::NullTexture>() : nullptr;
    }
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(unsigned count) override
    {
        return std::make_unique<testsupport::MemoryVertexBuffer>(count);
    }
    std::unique_ptr<render::IIndexBuffer> CreateIndexBuffer(int count) override
    {
        return std::make_unique<testsupport::RecordingIndexBuffer>(count);
    }
    void DrawIndexed(render::IVertexBuffer* vertices, render::IIndexBuffer*,
                     render::ITexture* texture) override
    {
        draws.push_back(Draw{"DrawIndexed", {}, {}, {}, {}, texture, GetWorld(), {}, vertices});
        log.push_back("DrawIndexed");
    }
};

// The window test with that renderer installed, a log capture and the
// renderer's level of detail at its default.
class DrawTest : public GuiTest
{
protected:
    void SetUp() override
    {
        render::Render::Instance()->SetImplementation(&renderer);
        render::Render::Instance()->SetLod(10);
        GuiTest::SetUp();
    }
    void TearDown() override
    {
        render::Render::Instance()->SetLod(10);
        render::Render::Instance()->SetImplementation(m_previous);
    }

    PictureRender renderer;

private:
    render::IRender* m_previous = render::Render::Instance()->GetImplementation();
};

} // namespace guitest
