// The layout of the game's screens under data/gui/: what a player reads is
// not covered by a button or the board's frame, sliders keep their fill on
// the track, dialog buttons keep clear of their panel's frame, and effect
// holders start their effects where the screen file says.

#include "tests/app/AppFakes.h"
#include "tests/support/RepositoryFiles.h"
#include "vyr/core/Context.h"
#include "vyr/gui/Slider.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/math/Rect.h"
#include "vyr/render/FontBMF.h"
#include "vyr/render/Render.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <tinyxml.h>

namespace
{

using testsupport::Repository;

// Glyph heights of the game's fonts, as the art program draws them.
const std::map<std::string, float> fontHeights = {
    {"small.xml", 13}, {"normal.xml", 17}, {"big.xml", 24}, {"title.xml", 40}, {"score.xml", 22}};

// Sizes of the button styles, which a styled button takes whatever its own.
const std::map<std::string, std::pair<float, float>> styleSizes = {
    {"data/gui/styles/button.xml", {220, 52}},
    {"data/gui/styles/button_green.xml", {220, 52}},
    {"data/gui/styles/button_small.xml", {140, 40}}};

// The panel picture's rim: its shadow and gold frame take this much of each edge.
constexpr float panelRim = 12.0f;

// The board's frame reaches half a cell beyond the board's rectangle.
constexpr float frameReach = 14.0f;

class ScreenLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = render::Render::Instance()->GetImplementation();
        render::Render::Instance()->SetImplementation(&m_renderer);
    }

    void TearDown() override { render::Render::Instance()->SetImplementation(m_previous); }

    TiXmlElement* Screen(const std::string& name)
    {
        auto& document = m_screens[name];
        if (!document)
        {
            document = std::make_unique<TiXmlDocument>();
            const std::string text = testsupport::ReadWholeFile(Repository() / "data/gui" / name);
            document->Parse(text.c_str());
        }
        return document->RootElement();
    }

    // The window of that id anywhere on the screen.
    TiXmlElement* Find(const std::string& screen, const std::string& id)
    {
        TiXmlElement* found = FindUnder(Screen(screen), id);
        EXPECT_NE(found, nullptr) << screen << " has no " << id;
        return found;
    }

    // Where the window lies on the screen: its own size, a button's style
    // size, a text's measured width and font height, or a number's font
    // height (its width follows its value).
    math::Rect Place(const TiXmlElement* window)
    {
        double x = 0, y = 0, w = 0, h = 0;
        window->Attribute("x", &x);
        window->Attribute("y", &y);
        window->Attribute("w", &w);
        window->Attribute("h", &h);
        const std::string tag = window->Value();
        if (tag == "button" && window->Attribute("style"))
        {
            std::tie(w, h) = styleSizes.at(window->Attribute("style"));
        }
        if (tag == "number")
        {
            h = fontHeights.at(window->Attribute("font"));
        }
        if (tag == "text")
        {
            const std::string fontName = window->Attribute("font");
            w = Font(fontName).MeasureText(window->Attribute("text"));
            h = fontHeights.at(fontName);
            const std::string align = window->Attribute("align") ? window->Attribute("align") : "";
            x -= align == "center" ? w / 2 : align == "right" ? w : 0;
        }
        return math::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                          static_cast<float>(y + h));
    }

    math::Rect Place(const std::string& screen, const std::string& id)
    {
        const TiXmlElement* window = Find(screen, id);
        return window ? Place(window) : math::Rect();
    }

    const render::FontBMF& Font(const std::string& name)
    {
        auto& font = m_fonts[name];
        if (!font)
        {
            font = std::make_unique<render::FontBMF>(m_source.Open("data/fonts/" + name));
        }
        return *font;
    }

private:
    static TiXmlElement* FindUnder(TiXmlElement* parent, const std::string& id)
    {
        if (!parent)
        {
            return nullptr;
        }
        for (TiXmlElement* child = parent->FirstChildElement(); child;
             child = child->NextSiblingElement())
        {
            if (child->Attribute("id") && child->Attribute("id") == id)
            {
                return child;
            }
            if (TiXmlElement* found = FindUnder(child, id))
            {
                return found;
            }
        }
        return nullptr;
    }

    app_test::FakeRender m_renderer;
    render::IRender* m_previous = nullptr;
    io::FileSystemSource m_source{Repository().string() + "/"};
    std::map<std::string, std::unique_ptr<TiXmlDocument>> m_screens;
    std::map<std::string, std::unique_ptr<render::FontBMF>> m_fonts;
};

bool Overlap(const math::Rect& a, const math::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(ScreenLayoutTest, TextIsNotCoveredByTheButtonsNearIt)
{
    const struct
    {
        const char* screen;
        const char* text;
        const char* button;
    } cases[] = {
        {"shop.xml", "remove_row_name", "buy_remove_row"},
        {"shop.xml", "remove_col_name", "buy_remove_col"},
        {"shop.xml", "remove_block_name", "buy_remove_block"},
        {"shop.xml", "remove_color_name", "buy_remove_color"},
        {"shop.xml", "recolor_name", "buy_recolor"},
        {"shop.xml", "reshuffle_name", "buy_reshuffle"},
        {"shop.xml", "remove_rb_name", "buy_remove_rb"},
        {"shop.xml", "rnd_bombs_name", "buy_rnd_bombs"},
        {"jigsaw.xml", "solved", "again"},
        {"jigsaw.xml", "solved", "menu"},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(std::string(item.screen) + " " + item.text);
        EXPECT_FALSE(Overlap(Place(item.screen, item.text), Place(item.screen, item.button)));
    }
}

// Text a textbox would start at its left edge, whatever its align says.
TEST_F(ScreenLayoutTest, NoTextBoxAsksForAnAlignmentItIgnores)
{
    for (const char* screen : {"game.xml", "options.xml", "users.xml", "scores.xml", "shop.xml"})
    {
        std::vector<TiXmlElement*> open{Screen(screen)};
        ASSERT_NE(open.back(), nullptr) << screen;
        while (!open.empty())
        {
            TiXmlElement* element = open.back();
            open.pop_back();
            EXPECT_FALSE(std::string(element->Value()) == "textbox" && element->Attribute("align"))
                << screen << " " << element->Attribute("id");
            for (TiXmlElement* child = element->FirstChildElement(); child;
                 child = child->NextSiblingElement())
            {
                open.push_back(child);
            }
        }
    }
}

TEST_F(ScreenLayoutTest, ThePlatesBarAndItsLabelLieBelowTheBoardsFrame)
{
    const math::Rect board = Place("game.xml", "board");
    for (const char* id : {"plates", "plates_caption"})
    {
        const math::Rect placed = Place("game.xml", id);
        EXPECT_GE(placed.top, board.bottom + frameReach) << id;
        EXPECT_LE(placed.bottom, 600.0f) << id;
    }
}

// The score, time, tokens, plates, power-ups and Menu around the board keep
// clear of its frame; the dialogs, drawn over everything, are left out.
TEST_F(ScreenLayoutTest, NothingAroundTheBoardCoversItsFrame)
{
    const math::Rect board = Place("game.xml", "board");
    const math::Rect frame(board.left - frameReach, board.top - frameReach,
                           board.right + frameReach, board.bottom + frameReach);
    for (const TiXmlElement* window = Screen("game.xml")->FirstChildElement(); window;
         window = window->NextSiblingElement())
    {
        const std::string tag = window->Value();
        if (tag != "container" && tag != "uw_board" && tag != "handlers")
        {
            EXPECT_FALSE(Overlap(Place(window), frame)) << window->Attribute("id");
        }
    }
}

// Every button of a dialog lies inside its panel, clear of the panel's rim.
TEST_F(ScreenLayoutTest, DialogButtonsKeepClearOfTheirPanelsFrame)
{
    const struct
    {
        const char* screen;
        const char* dialog;
    } cases[] = {{"game.xml", "won"},      {"game.xml", "last"},        {"game.xml", "lost"},
                 {"game.xml", "paused"},   {"users.xml", "users"},      {"options.xml", "options"},
                 {"scores.xml", "scores"}, {"question.xml", "question"}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(std::string(item.screen) + " " + item.dialog);
        const TiXmlElement* dialog = Find(item.screen, item.dialog);
        ASSERT_NE(dialog, nullptr);
        math::Rect inside = Place(dialog->FirstChildElement("image")->NextSiblingElement("image"));
        inside = math::Rect(inside.left + panelRim, inside.top + panelRim, inside.right - panelRim,
                            inside.bottom - panelRim);
        for (const TiXmlElement* button = dialog->FirstChildElement("button"); button;
             button = button->NextSiblingElement("button"))
        {
            const math::Rect placed = Place(button);
            EXPECT_TRUE(placed.left >= inside.left && placed.right <= inside.right &&
                        placed.top >= inside.top && placed.bottom <= inside.bottom)
                << button->Attribute("id");
        }
    }
}

// After a frame the front still lies on the track, at any value.
TEST_F(ScreenLayoutTest, OptionSlidersKeepTheirFrontOnTheTrack)
{
    for (const char* id : {"sfx", "music"})
    {
        SCOPED_TRACE(id);
        const TiXmlElement* element = Find("options.xml", id);
        ASSERT_NE(element, nullptr);
        for (const float value : {0.25f, 1.0f})
        {
            core::Context::Instance()->Set(element->Attribute("value_key"), Value(value));
            gui::Slider slider(element);
            slider.Update();
            EXPECT_EQ(slider.GetFrontRect().top, slider.GetBackRect().top);
            EXPECT_EQ(slider.GetFrontRect().bottom, slider.GetBackRect().bottom);
        }
    }
}

// An effect starts at its holder's centre, so the holder is placed around
// the point the effect's file names.
TEST_F(ScreenLayoutTest, EffectHoldersAreCentredOnTheirEffectsStart)
{
    for (const char* screen : {"garden.xml", "garden2.xml", "garden3.xml"})
    {
        SCOPED_TRACE(screen);
        const TiXmlElement* holder = Find(screen, "butterflies");
        ASSERT_NE(holder, nullptr);
        const math::Rect placed = Place(holder);
        double x = 0, y = 0;
        const TiXmlElement* effect = holder->FirstChildElement();
        ASSERT_NE(effect, nullptr);
        effect->Attribute("x", &x);
        effect->Attribute("y", &y);
        EXPECT_FLOAT_EQ((placed.left + placed.right) / 2, static_cast<float>(x));
        EXPECT_FLOAT_EQ((placed.top + placed.bottom) / 2, static_cast<float>(y));
    }
}

} // namespace
