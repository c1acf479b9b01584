#pragma once

#include "tests/support/MemoryVertexBuffer.h"
#include "tests/support/RecordingIndexBuffer.h"
#include "tests/support/RecordingRender.h"
#include "vyr/render/Render.h"
#include "vyr/render/TexturePageList.h"

#include <cstdlib>
#include <memory>

namespace fuzzing
{

// A recording renderer whose textures load onto device-less pages and whose
// buffers live in memory, so pictures, fonts and text meshes are really made
// and drawn. Install it once; Check after a draw that every push was popped.
class PageRender : public testsupport::RecordingRender
{
public:
    static PageRender& Install()
    {
        // Never destroyed: cached textures may outlive the fuzzer's last input.
        static auto* renderer = new PageRender;
        render::Render::Instance()->SetImplementation(renderer);
        return *renderer;
    }

    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream> stream) override
    {
        return m_pages.LoadTexture(stream);
    }
    std::unique_ptr<render::ITexture> CreatePageTexture(const render::Image& image) override
    {
        return m_pages.CreatePageTexture(image);
    }
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(unsigned count) override
    {
        return std::make_unique<testsupport::MemoryVertexBuffer>(count);
    }
    std::unique_ptr<render::IIndexBuffer> CreateIndexBuffer(int count) override
    {
        return std::make_unique<testsupport::RecordingIndexBuffer>(count);
    }

    void CheckBalanced()
    {
        if (WorldDepth() != 0 || ColorDepth() != 0 || ClipDepth() != 0)
        {
            std::abort();
        }
        Forget();
    }

private:
    PageRender() : m_pages(nullptr) {}

    render::TexturePageList m_pages;
};

} // namespace fuzzing
