/*
 * Checks how the style registry reads style files and shares what it read. Tests fetch styles by
 * name through the registry singleton and compare the parsed fields: tiles, shadow, font,
 * per-state text colours and offsets, and switch times. They also check which states inherit base
 * values, and that a repeated child replaces the earlier one. Unloadable resources must leave
 * fields empty, and each name must be loaded and logged once. A missing, misnamed, non-style or
 * broken file gives a null style that is remembered like a good one.
 */
#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "vyr/gui/StyleRegistry.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using guitest::DrawTest;

class StyleTest : public DrawTest
{
protected:
    // Prefixes the directory, so tests name only the file.
    static core::ptr<gui::Style> Get(const std::string& name)
    {
        return gui::StyleRegistry::Instance()->Get("gui/look/" + name);
    }
};

TEST_F(StyleTest, ReadsEveryFieldAndGivesStatesTheBaseValuesTheyDoNotSet)
{
    const core::ptr<gui::Style> style = Get("button.xml");
    ASSERT_TRUE(style);

    EXPECT_EQ(style->size, math::Point(120, 40));
    ASSERT_TRUE(style->tile);
    EXPECT_TRUE(style->tile->GetTexture());
    EXPECT_EQ(style->tile->rect, math::Rect(0, 0, 0.5f, 0.25f));
    ASSERT_TRUE(style->tile_active);
    EXPECT_EQ(style->tile_active->color.ToString(), "ff000080");
    // Unlike the text colours and offsets below, tiles of states the file does not set stay empty.
    EXPECT_FALSE(style->tile_pressed);
    EXPECT_FALSE(style->tile_disabled);
    ASSERT_TRUE(style->shadow);
    // The shadow is kept even though it has no texture.
    EXPECT_FALSE(style->shadow->GetTexture());
    EXPECT_TRUE(style->text_font);

    // "text_color_active" comes before "text_color" and keeps its own; the
    // pressed one has no "value" and inherits like the disabled one.
    EXPECT_EQ(style->text_color.ToString(), "ff0000ff");
    EXPECT_EQ(style->text_color_active.ToString(), "00ff00ff");
    EXPECT_EQ(style->text_color_pressed.ToString(), "ff0000ff");
    EXPECT_EQ(style->text_color_disabled.ToString(), "ff0000ff");

    // Only the pressed state sets its own offset, (3, 0); the active and disabled states take the
    // base (1, 2).
    EXPECT_EQ(style->text_adjust, math::Point(1, 2));
    EXPECT_EQ(style->text_adjust_active, math::Point(1, 2));
    EXPECT_EQ(style->text_adjust_pressed, math::Point(3, 0));
    EXPECT_EQ(style->text_adjust_disabled, math::Point(1, 2));

    EXPECT_EQ(style->switch_time1, 150u);
    EXPECT_EQ(style->switch_time2, 0u);
}

TEST_F(StyleTest, ARepeatedChildReplacesTheEarlierOne)
{
    const core::ptr<gui::Style> style = Get("twice.xml");
    ASSERT_TRUE(style && style->tile);
    // Both the later tile's blue colour and the later switch time of 2 win.
    EXPECT_EQ(style->tile->color.ToString(), "0000ffff");
    EXPECT_EQ(style->switch_time2, 2u);
}

TEST_F(StyleTest, AStyleWithoutChildrenHasEveryDefault)
{
    const core::ptr<gui::Style> style = Get("empty_style.xml");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->size, math::Point());
    EXPECT_FALSE(style->tile || style->shadow || style->text_font);
    // Every state colour, inherited or not, is transparent black when nothing sets it.
    for (const math::Color& color : {style->text_color, style->text_color_active,
                                     style->text_color_pressed, style->text_color_disabled})
    {
        EXPECT_EQ(color.ToString(), "00000000");
    }
}

// A texture or font that cannot be loaded leaves its field empty rather than
// a tile without texture or a font without glyphs; a tile that names no
// texture is kept.
TEST_F(StyleTest, UnloadableTexturesAndFontsLeaveTheirFieldsEmpty)
{
    const core::ptr<gui::Style> style = Get("unloadable.xml");
    ASSERT_TRUE(style);
    EXPECT_FALSE(style->tile);
    EXPECT_TRUE(style->tile_pressed);
    EXPECT_FALSE(style->text_font);
    // The load attempt is logged even though the tile field stays empty.
    EXPECT_TRUE(log.Contains("Loading texture gui/look/missing.png"));
}

TEST_F(StyleTest, EachNameIsLoadedOnceAndShared)
{
    struct Case
    {
        std::string name;
        bool hasStyle;
        std::vector<std::string> extraLines;
    };
    // The lookup is case sensitive, so SHARED.xml is its own key, loaded and logged once and
    // giving no style. Only the broken file is expected to log an error line.
    const Case cases[] = {
        {"gui/look/shared.xml", true, {}},
        {"gui/look/SHARED.xml", false, {}},
        {"gui/look/nowhere.xml", false, {}},
        {"gui/look/not_style.xml", false, {}},
        {"gui/look/broken_style.xml",
         false,
         {"Error loading style: gui/look/broken_style.xml : Error reading Attributes."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Two lookups of one name must give the same pointer and one "Loading style" line, so a
        // failed load is remembered as a null result instead of being retried.
        const core::ptr<gui::Style> first = gui::StyleRegistry::Instance()->Get(c.name);
        const core::ptr<gui::Style> second = gui::StyleRegistry::Instance()->Get(c.name);
        EXPECT_EQ(bool(first), c.hasStyle);
        EXPECT_EQ(first, second);
        EXPECT_EQ(log.Count("Loading style " + c.name), 1);
        for (const std::string& line : c.extraLines)
        {
            EXPECT_TRUE(log.Contains(line)) << line;
        }
        // Counts every log line that begins with "Error", so files that fail without an expected
        // line must fail quietly.
        const auto errors =
            std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& line) { return line.starts_with("Error"); });
        EXPECT_EQ(std::size_t(errors), c.extraLines.size());
    }
}

TEST_F(StyleTest, WindowsNamingOneFileShareItsRecord)
{
    // Two windows of different kinds that name one file get the same style record, loaded once; a
    // window without a style attribute gets none.
    const auto first = guitest::Build(R"(<container style="gui/look/windows.xml"/>)");
    const auto second = guitest::Build(R"(<clickable style="gui/look/windows.xml"/>)");
    const auto plain = guitest::Build(R"(<container/>)");
    ASSERT_TRUE(first && second && plain);
    EXPECT_TRUE(first->GetStyle());
    EXPECT_EQ(first->GetStyle(), second->GetStyle());
    EXPECT_FALSE(plain->GetStyle());
    EXPECT_EQ(log.Count("Loading style gui/look/windows.xml"), 1);
}

} // namespace
