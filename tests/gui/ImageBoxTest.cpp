/*
 * Tests that an imagebox picks one of its image children by comparing the text of a context value
 * with each child's key, then draws that child's tile once over the box's rectangle. The fixture's
 * Draw clears the recording renderer, runs one pass and maps the recorded texture back to a file
 * name through the texture manager. Values are written to the process-wide context singleton, so
 * each test binds its own key.
 */
#include "vyr/gui/ImageBox.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "vyr/core/Context.h"
#include "vyr/render/TextureManager.h"

#include <gtest/gtest.h>

namespace
{

using guitest::Build;

// Six children in all: the key "0.5" appears twice, once for hover and once for disabled. The last
// child also reuses the disabled picture.
const std::string kImages = R"(
    <image key="2" texture="gui/widgets/normal.png"/>
    <image key="0.5" texture="gui/widgets/hover.png"/>
    <image key="true" texture="gui/widgets/pressed.png"/>
    <image key="on" texture="gui/widgets/shadow.png" color="ff0000"/>
    <image texture="gui/widgets/disabled.png"/>
    <image key="0.5" texture="gui/widgets/disabled.png"/>)";

class ImageBoxTest : public guitest::DrawTest
{
protected:
    // The picture one pass draws, by file name; "" for none.
    std::string Draw(gui::Window& box)
    {
        // Clearing first means the size check below sees only this pass's draws, not those of
        // earlier passes.
        renderer.Forget();
        box.Draw();
        if (renderer.draws.empty())
        {
            return "";
        }
        EXPECT_EQ(renderer.draws.size(), 1u);
        const auto& draw = renderer.draws[0];
        // Every picture is stretched over the box: x=5, y=6, w=20, h=20 gives right 25 and bottom
        // 26.
        EXPECT_EQ(draw.rect, math::Rect(5, 6, 25, 26));
        // Only these five files are tried, so a texture from any other file reports "other" and
        // fails the comparison.
        for (const char* name : {"normal", "hover", "pressed", "shadow", "disabled"})
        {
            const std::string file = "gui/widgets/" + std::string(name) + ".png";
            // Pointer equality works only because the texture manager hands back the same texture
            // object for a file it has already loaded.
            if (render::TextureManager::Instance()->Get(file).Get() == draw.texture)
            {
                return name;
            }
        }
        return "other";
    }

    static void Set(const std::string& key, const Value& value)
    {
        core::Context::Instance()->Set(key, value);
    }
};

// The value's text picks the picture by exact key; a miss keeps the last.
TEST_F(ImageBoxTest, TheBoundValuesTextPicksThePicture)
{
    const auto box = Build(R"(<imagebox x="5" y="6" w="20" h="20" color="00ff00"
        value_key="imagebox_test.pick">)" +
                           kImages + "</imagebox>");
    ASSERT_TRUE(box);
    EXPECT_EQ(Draw(*box), "") << "before any match";
    // Traced: "none" matches nothing and nothing has matched yet, so nothing draws. Value(2)
    // matches "2". "On" and " on" miss on case and space, so normal stays. 0.5f picks disabled,
    // the later of the two "0.5" keys. 2.0f must also read "2".
    const std::pair<Value, std::string> steps[] = {
        {Value(std::string("none")), ""},
        {Value(2), "normal"},
        {Value(std::string("On")), "normal"},
        {Value(std::string(" on")), "normal"},
        {Value(std::string("on")), "shadow"},
        {Value(0.5f), "disabled"},
        {Value(2.0f), "normal"},
        {Value(true), "pressed"},
        {Value(true), "pressed"},
    };
    for (const auto& [value, picture] : steps)
    {
        SCOPED_TRACE(value.ToString());
        Set("imagebox_test.pick", value);
        EXPECT_EQ(Draw(*box), picture);
    }
    Set("imagebox_test.pick", Value(std::string("on")));
    Draw(*box);
    // The colour is the chosen child's color, ff0000 with alpha filled to ff, not the box's own
    // 00ff00.
    EXPECT_EQ(renderer.draws[0].color.ToString(), "ff0000ff") << "the tile's colour";
}

TEST_F(ImageBoxTest, TheValueWhenLoadedShowsFromTheFirstFrame)
{
    // The value is set before Build, so the box already finds it when it loads.
    Set("imagebox_test.loaded", Value(2));
    const auto box = Build(R"(<imagebox x="5" y="6" w="20" h="20" max_lod="1"
        value_key="imagebox_test.loaded">)" +
                           kImages + "</imagebox>");
    ASSERT_TRUE(box);
    // max_lod="1" does not stop the box from drawing.
    EXPECT_EQ(Draw(*box), "normal") << "whatever the level of detail";

    // With no value_key, the child whose key is empty is chosen.
    const auto unbound = Build(R"(<imagebox x="5" y="6" w="20" h="20">
        <image key="" texture="gui/widgets/hover.png"/></imagebox>)");
    ASSERT_TRUE(unbound);
    EXPECT_EQ(Draw(*unbound), "hover") << "the empty key";
}

} // namespace
