/*
 * Tests MouseCursor against a fake renderer and a fake mouse. Each test installs the fakes in the
 * global Render and Mouse singletons, loads pictures through the Loader from the test data folder,
 * and reads back the tiles the cursor drew. The cursor is drawn as a 32 by 32 tile whose top-left
 * corner is the position taken at the last Update, and nothing is drawn while the pointer is
 * outside the window. TearDown restores the previous implementations and empties the texture
 * cache.
 */
#include "app/MouseCursor.h"

#include "tests/app/AppFakes.h"
#include "vyr/input/Mouse.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/render/Render.h"
#include "vyr/render/TextureManager.h"

#include <gtest/gtest.h>

namespace
{

using app_test::FakeMouse;
using app_test::FakeRender;

// Relative to the loader source rooted at VYR_TEST_DATA_DIR/app/.
const std::string cursorPicture = "data/gfx/mouse/cursor1.png";

class MouseCursorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        io::Loader* loader = io::Loader::Instance();
        loader->ClearSources();
        loader->AddSource(core::ptr<io::Loader::Source>(
            new io::FileSystemSource(std::string(VYR_TEST_DATA_DIR) + "/app/")));
        // Emptied so that DrawsTheCachedPicture finds a texture loaded in this test, not one left
        // behind by an earlier test.
        render::TextureManager::Instance()->Clear();
        m_previousRender = render::Render::Instance()->GetImplementation();
        render::Render::Instance()->SetImplementation(&m_render);
        m_previousMouse = input::Mouse::Instance()->GetImplementation();
        input::Mouse::Instance()->SetImplementation(&m_mouse);
    }

    void TearDown() override
    {
        input::Mouse::Instance()->SetImplementation(m_previousMouse);
        render::Render::Instance()->SetImplementation(m_previousRender);
        render::TextureManager::Instance()->Clear();
    }

    // m_render records every drawn tile; m_mouse holds the position and the outsideWindow flag the
    // cursor reads.
    FakeRender m_render;
    FakeMouse m_mouse;

private:
    render::IRender* m_previousRender = nullptr;
    input::IMouse* m_previousMouse = nullptr;
};

void ExpectRect(const math::Rect& rect, float left, float top, float right, float bottom)
{
    EXPECT_FLOAT_EQ(rect.left, left);
    EXPECT_FLOAT_EQ(rect.top, top);
    EXPECT_FLOAT_EQ(rect.right, right);
    EXPECT_FLOAT_EQ(rect.bottom, bottom);
}

// Before any Update the tile sits at 0,0. It is never clipped: at 799,599 it reaches 831,631.
TEST_F(MouseCursorTest, FollowsTheMouseWithItsTopLeftCorner)
{
    MouseCursor cursor;
    cursor.SetTexture(cursorPicture);
    cursor.Draw();
    m_mouse.SetPosition(100, 50);
    cursor.Update();
    cursor.Draw();
    m_mouse.SetPosition(799, 599);
    cursor.Update();
    cursor.Draw();

    ASSERT_EQ(m_render.drawnTiles.size(), 3u);
    ExpectRect(m_render.drawnTiles[0].destination, 0, 0, 32, 32);
    ExpectRect(m_render.drawnTiles[1].destination, 100, 50, 132, 82);
    ExpectRect(m_render.drawnTiles[2].destination, 799, 599, 831, 631);
}

// Four frames but only two draws: both frames outside draw nothing, and coming back inside draws
// at the new place.
TEST_F(MouseCursorTest, HiddenWhileThePointerIsOutsideTheWindow)
{
    MouseCursor cursor;
    cursor.SetTexture(cursorPicture);
    const auto frame = [&](bool outside, int x, int y)
    {
        m_mouse.outsideWindow = outside;
        m_mouse.SetPosition(x, y);
        cursor.Update();
        cursor.Draw();
    };
    frame(false, 790, 300);
    frame(true, 790, 300); // the position stays at its last place inside
    frame(true, 790, 300);
    frame(false, 10, 40);

    ASSERT_EQ(m_render.drawnTiles.size(), 2u);
    ExpectRect(m_render.drawnTiles[0].destination, 790, 300, 822, 332);
    ExpectRect(m_render.drawnTiles[1].destination, 10, 40, 42, 72);
}

// The drawn texture must be the very object the TextureManager caches under that path.
TEST_F(MouseCursorTest, DrawsTheCachedPicture)
{
    MouseCursor cursor;
    cursor.SetTexture(cursorPicture);
    cursor.Draw();

    ASSERT_EQ(m_render.drawnTiles.size(), 1u);
    const core::ptr<render::ITexture> cached =
        render::TextureManager::Instance()->Get(cursorPicture);
    ASSERT_TRUE(cached);
    EXPECT_EQ(m_render.drawnTiles[0].texture, cached.Get());
}

// The position taken by an Update before SetTexture still holds afterwards.
TEST_F(MouseCursorTest, KeepsItsPlaceWhenThePictureChanges)
{
    MouseCursor cursor;
    m_mouse.SetPosition(10, 20);
    cursor.Update();
    cursor.SetTexture(cursorPicture);
    cursor.Draw();

    ASSERT_EQ(m_render.drawnTiles.size(), 1u);
    ExpectRect(m_render.drawnTiles[0].destination, 10, 20, 42, 52);
}

// A missing file still draws the tile, with a null texture.
TEST_F(MouseCursorTest, WithoutAPictureDrawsAnUntexturedTile)
{
    MouseCursor cursor;
    cursor.SetTexture("data/gfx/mouse/missing.png");
    cursor.Draw();

    ASSERT_EQ(m_render.drawnTiles.size(), 1u);
    EXPECT_EQ(m_render.drawnTiles[0].texture, nullptr);
}

// After an Update to 300,200, ResetSize puts the tile back at 0,0 with its 32 pixel size.
TEST_F(MouseCursorTest, ResetSizeReturnsToTheOrigin)
{
    MouseCursor cursor;
    m_mouse.SetPosition(300, 200);
    cursor.Update();
    cursor.ResetSize();
    cursor.Draw();

    ASSERT_EQ(m_render.drawnTiles.size(), 1u);
    ExpectRect(m_render.drawnTiles[0].destination, 0, 0, 32, 32);
}

} // namespace
