/*
 * Tests gui::Image drawing. It covers a single tile stretched over the rectangle, atlas pieces, a
 * style's tile and size, the texture property against SetTexture, per-draw filtering, images built
 * in code and level of detail. Texture and StyleTexture give the texture pointers that the
 * recorded draws are compared against. A style's tile is shared by every image built from that
 * style, so SetTexture on one image shows in the others. For that reason, the test that changes it
 * restores the original texture.
 */
#include "vyr/gui/Image.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "vyr/gui/StyleRegistry.h"
#include "vyr/render/TextureManager.h"

#include <gtest/gtest.h>

namespace
{

using guitest::Build;
using math::Rect;

// Loads the file through the manager if needed and returns its texture pointer for comparison with
// draw.texture.
const void* Texture(const std::string& name)
{
    return render::TextureManager::Instance()->Get(name).Get();
}

// The texture of the tile of the style "gui/widgets/tiled.xml".
const void* StyleTexture()
{
    // Dereferences the style and its tile without checks, so the style file must load and define a
    // tile.
    return gui::StyleRegistry::Instance()->Get("gui/widgets/tiled.xml")->tile->GetTexture().Get();
}

class ImageTest : public guitest::DrawTest
{
protected:
    // The draws of one pass over the window.
    std::vector<testsupport::RecordingRender::Draw> Draw(gui::Window& window)
    {
        renderer.Forget();
        window.Draw();
        return renderer.draws;
    }
};

TEST_F(ImageTest, TheTileIsStretchedOverTheRectangle)
{
    const auto image = Build(R"(<image x="10" y="20" w="30" h="40" color="ff000080"
        texture="gui/widgets/normal.png"><rect x="0" y="0.5" w="0.5" h="0.5"/></image>)");
    ASSERT_TRUE(image);
    const auto draws = Draw(*image);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, "DrawTile");
    // Rect holds left, top, right and bottom: x10, y20, w30, h40 gives Rect(10, 20, 40, 60).
    EXPECT_EQ(draws[0].rect, Rect(10, 20, 40, 60));
    EXPECT_EQ(draws[0].source, Rect(0, 0.5f, 0.5f, 1));
    EXPECT_EQ(draws[0].color.ToString(), "ff000080");
    EXPECT_EQ(draws[0].texture, Texture("gui/widgets/normal.png"));
}

// Two cells of a two-column atlas over an image 200 by 100; the image's
// colour does not tint them.
TEST_F(ImageTest, AtlasPiecesAreLaidOutOverTheRectangle)
{
    const auto image =
        Build(R"(<image x="100" y="50" w="200" h="100" color="00ff00" atlas="gui/look/row.xml"/>)");
    ASSERT_TRUE(image);
    const auto draws = Draw(*image);
    ASSERT_EQ(draws.size(), 2u);
    // The 200-wide rectangle is split into two 100-wide cells, from 100 to 200 and from 200 to
    // 300. The second cell samples u from 0.5 to 1.
    EXPECT_EQ(draws[0].rect, Rect(100, 50, 200, 150));
    EXPECT_EQ(draws[1].rect, Rect(200, 50, 300, 150));
    EXPECT_EQ(draws[1].source, Rect(0.5f, 0, 1, 0.5f));
    for (const auto& draw : draws)
    {
        // Atlas draws use plain white whatever the image's color attribute says.
        EXPECT_EQ(draw.color.ToString(), "ffffffff");
    }

    // In atlas mode the draw count stays at the atlas's two cells after a texture change.
    image->SetProperty("texture", Value(std::string("gui/widgets/hover.png")));
    EXPECT_EQ(Draw(*image).size(), 2u) << "a new texture does not show in atlas mode";
}

TEST_F(ImageTest, AStyleGivesItsTileAndSize)
{
    const auto image = Build(R"(<image x="5" y="6" w="1" h="1" style="gui/widgets/tiled.xml"
        color="ff0000" texture="gui/widgets/hover.png"/>)");
    ASSERT_TRUE(image);
    // The style's size replaces w=1 and h=1: the rectangle becomes 120 by 40 from (5, 6).
    EXPECT_EQ(image->GetRect(), Rect(5, 6, 125, 46));
    const auto draws = Draw(*image);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, StyleTexture());
    EXPECT_EQ(draws[0].source, Rect(0, 0, 0.5f, 0.25f));
    // The style's tile colour is used, not color="ff0000".
    EXPECT_EQ(draws[0].color.ToString(), "ffffffff");

    const auto untiled = Build(R"(<image x="5" y="6" w="9" h="9" style="gui/widgets/untiled.xml"
        texture="gui/widgets/hover.png"/>)");
    ASSERT_TRUE(untiled);
    // A style without a size collapses the rectangle to its top-left corner, overriding w=9 and
    // h=9.
    EXPECT_EQ(untiled->GetRect(), Rect(5, 6, 5, 6)) << "a style without size";
    EXPECT_TRUE(Draw(*untiled).empty()) << "and without tile";
}

// The property replaces the image's own tile: images sharing the style's tile
// keep it, and colour and rectangle start afresh.
TEST_F(ImageTest, TheTexturePropertyGivesTheImageATileOfItsOwn)
{
    const auto first = Build(R"(<image style="gui/widgets/tiled.xml"/>)");
    const auto second = Build(R"(<image style="gui/widgets/tiled.xml"/>)");
    ASSERT_TRUE(first && second);
    // The texture property builds a new tile for this image only, so its source resets to
    // Rect::Unit, the whole texture.
    first->SetProperty("texture", Value(std::string("gui/widgets/pressed.png")));

    const auto changed = Draw(*first);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].texture, Texture("gui/widgets/pressed.png"));
    EXPECT_EQ(changed[0].source, Rect::Unit);
    const auto kept = Draw(*second);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].texture, StyleTexture());

    // The property is write-only from outside: reading it back gives an unset value with empty
    // text.
    EXPECT_EQ(first->GetProperty("texture").GetType(), Value::UNSET);
    EXPECT_EQ(first->GetProperty("texture").ToString(), "");
}

// A picture that cannot be loaded shows nothing rather than a white box, and
// an image left without a tile ignores a new texture.
TEST_F(ImageTest, AMissingPictureDrawsNothing)
{
    const auto image = Build(R"(<image w="10" h="10" texture="gui/widgets/missing.png"/>)");
    ASSERT_TRUE(image);
    // A failed load is still logged under this message, and the image gets no tile.
    EXPECT_TRUE(log.Contains("Loading texture gui/widgets/missing.png"));
    EXPECT_TRUE(Draw(*image).empty());

    auto& typed = static_cast<gui::Image&>(*image);
    // SetTexture only changes an existing tile, so an image without one stays blank. The texture
    // property at 229 does create a tile, and a missing file removes it again.
    typed.SetTexture(render::TextureManager::Instance()->Get("gui/widgets/normal.png"));
    EXPECT_TRUE(Draw(*image).empty());

    image->SetProperty("texture", Value(std::string("gui/widgets/normal.png")));
    EXPECT_EQ(Draw(*image).size(), 1u);
    image->SetProperty("texture", Value(std::string("gui/widgets/gone.png")));
    EXPECT_TRUE(Draw(*image).empty());
}

TEST_F(ImageTest, SetTextureReachesEveryHolderOfTheTile)
{
    // Kept so the shared style tile can be restored at the end; the style registry outlives each
    // test.
    const core::ptr<render::ITexture> styleTexture =
        gui::StyleRegistry::Instance()->Get("gui/widgets/tiled.xml")->tile->GetTexture();
    const auto first = Build(R"(<image style="gui/widgets/tiled.xml"/>)");
    const auto second = Build(R"(<image style="gui/widgets/tiled.xml"/>)");
    ASSERT_TRUE(first && second);
    // SetTexture on the first image changes the tile it shares with the second, while the style's
    // source rectangle stays in place.
    static_cast<gui::Image&>(*first).SetTexture(
        render::TextureManager::Instance()->Get("gui/widgets/shadow.png"));
    const auto draws = Draw(*second);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, Texture("gui/widgets/shadow.png"));
    EXPECT_EQ(draws[0].source, Rect(0, 0, 0.5f, 0.25f));
    static_cast<gui::Image&>(*first).SetTexture(styleTexture);
}

// The image's filter holds for its own draw only; the words are exact.
TEST_F(ImageTest, FilteringIsSetForTheDrawAndRestored)
{
    struct Case
    {
        std::string filtering;
        int before;
        std::vector<std::string> log;
    };
    // before is the renderer's filter ahead of the pass. When the image's word differs from it,
    // the log shows the image's filter, the draw, then the earlier filter restored. "Linear" is
    // not matched exactly and yields 0. The anisotropic and no-attribute cases log no SetFilter at
    // all.
    const Case cases[] = {
        {R"(filtering="linear")", 1, {"SetFilter 2", "DrawTile 0 0 4 4", "SetFilter 1"}},
        {R"(filtering="Linear")", 1, {"SetFilter 0", "DrawTile 0 0 4 4", "SetFilter 1"}},
        {R"(filtering="anisotropic")", 3, {"DrawTile 0 0 4 4"}},
        {R"(filtering="point")", 2, {"SetFilter 1", "DrawTile 0 0 4 4", "SetFilter 2"}},
        {"", 0, {"DrawTile 0 0 4 4"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.filtering);
        const auto image = Build(R"(<image w="4" h="4" )" + c.filtering + "/>");
        ASSERT_TRUE(image);
        // Draw starts with Forget, so this call does not appear in the log compared at 274.
        renderer.SetFilter(c.before);
        Draw(*image);
        EXPECT_EQ(renderer.log, c.log);
    }
}

TEST_F(ImageTest, BuiltFromCodeItShowsTheWholeTexture)
{
    const core::ptr<render::ITexture> texture =
        render::TextureManager::Instance()->Get("gui/widgets/hover.png");
    gui::Image fromTexture("a", Rect(1, 2, 3, 4), texture);
    render::Tile tile(texture, Rect(0, 0, 0.5f, 0.5f), math::Color(1, 0, 0));
    gui::Image fromTile("b", Rect(1, 2, 3, 4), tile);
    for (gui::Image* image : {&fromTexture, &fromTile})
    {
        const auto draws = Draw(*image);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].texture, texture.Get());
    }
    EXPECT_EQ(Draw(fromTile)[0].source, Rect(0, 0, 0.5f, 0.5f));
}

TEST_F(ImageTest, OutsideItsLevelOfDetailNothingIsDrawn)
{
    // With max_lod="3" the pass makes no draw and no renderer call, so no filter is touched
    // either.
    const auto image = Build(R"(<image w="4" h="4" max_lod="3"/>)");
    ASSERT_TRUE(image);
    EXPECT_TRUE(Draw(*image).empty());
    EXPECT_TRUE(renderer.log.empty());
}

} // namespace
