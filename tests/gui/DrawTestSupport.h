#pragma once

#include "tests/gui/GuiTestSupport.h"
#include "tests/support/NullTexture.h"
#include "tests/support/RecordingIndexBuffer.h"
#include "tests/support/RecordingRender.h"
#include "vyr/render/IVertexBuffer.h"
#include "vyr/render/Render.h"

#include <memory>
#include <vector>

namespace guitest
{

// Vertices kept in memory, so a test can read what a mesh holds.
class MemoryVertexBuffer : public render::IVertexBuffer
{
public:
    struct Vertex
    {
        math::Vector3 position;
        math::Color color;
    };

    explicit MemoryVertexBuffer(unsigned capacity) : vertices(capacity == 0 ? 4 : capacity) {}

    void SetCount(unsigned newCount) override { count = newCount; }
    unsigned GetCount() const override { return count; }
    unsigned GetCapacity() const override { return unsigned(vertices.size()); }
    void Lock() override {}
    void Unlock() override {}
    void SetVertex(unsigned index, const math::Vector3& position, float, float,
                   const math::Color& color) override
    {
        vertices[index] = {position, color};
    }
    void SetColor(unsigned index, const math::Color& color) override
    {
        vertices[index].color = color;
    }
    void SetAlpha(unsigned index, float alpha) override { vertices[index].color.a = alpha; }

    std::vector<Vertex> vertices;
    unsigned count = 0;
};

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
        return std::make_unique<MemoryVertexBuffer>(count);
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
