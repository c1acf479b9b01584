/*
 * Tests how a drawable window built from a screen element takes its colour from the "color"
 * attribute or from the per-channel "color_r", "color_g", "color_b" and "color_a" attributes, and
 * what colour a window built in code gets. Each case parses a lone "<drawable .../>" element,
 * builds the window from it and compares every channel exactly.
 */
#include "vyr/gui/DrawableWindow.h"

#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <tinyxml.h>

namespace
{

class DrawableWindowTest : public guitest::GuiTest
{
};

TEST_F(DrawableWindowTest, ColourAttributes)
{
    // Eight hex digits give all four channels and six give an opaque colour. A three-digit code
    // gives all zeros. "color" wins over the channel attributes, channels are not clamped to 1,
    // and an unreadable channel reads as 0.
    const std::pair<const char*, math::Color> cases[] = {
        {"", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"color='ff000080'", {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
        {"color='00ff00'", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"color='00ff00' color_a='0.5' color_r='1'", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"color='fff'", {0.0f, 0.0f, 0.0f, 0.0f}},
        {"color_a='0.5'", {1.0f, 1.0f, 1.0f, 0.5f}},
        {"color_r='2' color_g='0.25' color_b='x'", {2.0f, 0.25f, 0.0f, 1.0f}},
    };
    for (const auto& [attributes, colour] : cases)
    {
        // The attribute text names the failing case.
        SCOPED_TRACE(attributes);
        TiXmlDocument document;
        document.Parse((std::string("<drawable ") + attributes + "/>").c_str());
        const gui::DrawableWindow window(document.RootElement());
        EXPECT_EQ(window.GetColor().r, colour.r);
        EXPECT_EQ(window.GetColor().g, colour.g);
        EXPECT_EQ(window.GetColor().b, colour.b);
        EXPECT_EQ(window.GetColor().a, colour.a);
        // A drawable window never takes input, whatever its colour attributes.
        EXPECT_FALSE(window.IsEnabled());
    }
}

TEST_F(DrawableWindowTest, WindowBuiltInCodeIsWhite)
{
    const gui::DrawableWindow window("w", math::Rect());
    // ToString writes red, green, blue and alpha as two hex digits each, so opaque white reads
    // "ffffffff".
    EXPECT_EQ(window.GetColor().ToString(), "ffffffff");
}

} // namespace
