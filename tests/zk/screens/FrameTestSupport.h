#pragma once

#include "tests/support/MemoryVertexBuffer.h"
#include "tests/support/NullTexture.h"
#include "tests/support/RecordingRender.h"
#include "vyr/io/IStream.h"
#include "vyr/render/Render.h"
#include "zk/screens/FramePictures.h"
#include "zk/screens/FrameResources.h"
#include "zk/screens/LevelView.h"

#include <memory>

namespace zktest
{

// A picture placed in a quarter of a shared page: texture coordinates map
// into (0.5, 0.25)-(0.75, 0.5) of the page, then scale by 2 and 4.
class PagePicture : public testsupport::NullTexture
{
public:
    math::Rect MapRect(const math::Rect& rect) const override
    {
        return {0.5f + rect.left / 4, 0.25f + rect.top / 4, 0.5f + rect.right / 4,
                0.25f + rect.bottom / 4};
    }
    float GetScaleU() const override { return 2.0f; }
    float GetScaleV() const override { return 4.0f; }
};

// A recording renderer whose vertex buffers keep their vertices and which
// gives a picture for every file found, without reading it.
class FrameRender : public testsupport::RecordingRender
{
public:
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(unsigned count) override
    {
        return std::make_unique<testsupport::MemoryVertexBuffer>(count == 0 ? 4 : count);
    }
    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream> stream) override
    {
        return stream ? std::make_unique<PagePicture>() : nullptr;
    }
};

// Installs a renderer for its lifetime and puts back the one before.
class InstalledRender
{
public:
    explicit InstalledRender(render::IRender* renderer)
        : m_previous(render::Render::Instance()->GetImplementation())
    {
        render::Render::Instance()->SetImplementation(renderer);
    }
    ~InstalledRender() { render::Render::Instance()->SetImplementation(m_previous); }

    InstalledRender(const InstalledRender&) = delete;
    InstalledRender& operator=(const InstalledRender&) = delete;

private:
    render::IRender* m_previous;
};

// The registry every board view shares, loaded.
inline const zk::PatternRegistry& SharedPatterns()
{
    LevelView::Preload();
    return zk::FrameResources::Instance()->patterns;
}

// A distinct picture for every slot.
inline zk::FramePictures DistinctPictures()
{
    zk::FramePictures pictures;
    auto picture = [] { return core::ptr<render::ITexture>(new PagePicture); };
    for (auto& piece : pictures.pieces)
    {
        piece = picture();
    }
    pictures.board = picture();
    for (int i = 0; i < zk::FramePictures::MaxPlates; ++i)
    {
        pictures.plateBoards[i] = picture();
        pictures.plateTiles[i] = picture();
    }
    return pictures;
}

// Gives every picture of the shared frame data, and the lock mark, a texture
// of its own for its lifetime, and puts back what was loaded.
class StandInPictures
{
public:
    StandInPictures()
    {
        LevelView::Preload();
        zk::FrameResources& resources = *zk::FrameResources::Instance();
        m_pictures = resources.pictures;
        m_lock = resources.lock;
        resources.pictures = DistinctPictures();
        resources.lock = render::Tile(core::ptr<render::ITexture>(new PagePicture));
    }
    ~StandInPictures()
    {
        zk::FrameResources& resources = *zk::FrameResources::Instance();
        resources.pictures = m_pictures;
        resources.lock = m_lock;
    }

    StandInPictures(const StandInPictures&) = delete;
    StandInPictures& operator=(const StandInPictures&) = delete;

private:
    zk::FramePictures m_pictures;
    render::Tile m_lock;
};

} // namespace zktest
