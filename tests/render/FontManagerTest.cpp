/*
 * Checks FontManager: the static Load opens a name under the base folder and makes a new font on
 * each call, while Get shares one font per name and looks the name up in the Localization table
 * first. Only names ending in ".xml" make fonts. The fixture points the base folder at data/fonts/
 * and writes the menu.png texture that every description written by Font names.
 */
#include "vyr/render/FontManager.h"

#include "tests/render/TextureTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vyr/io/Localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace render
{
namespace
{

using testing::Contains;

// Font names are unique per test: the managers are process-wide.
class FontManagerTest : public testing::Test
{
protected:
    FontManagerTest()
    {
        m_manager.SetBaseFolder("data/fonts/");
        m_folder.Write("data/fonts/menu.png", test_pictures::EncodeSolidPng(8, 8, 0xFFFFFFFF));
    }

    // Writes a description with one 4 x 4 'A' whose advance identifies the font; std::to_string(5)
    // writes "5.000000", which reads back as 5.
    std::string Font(const std::string& name, float advance)
    {
        return m_folder.Write(
            "data/fonts/" + name,
            R"(<font filename="menu.png"><char id="65" width="4" height="4" xadvance=")" +
                std::to_string(advance) + R"("/></font>)");
    }

    FontManager& m_manager = *FontManager::Instance();
    texture_test::ResourceFolder m_folder;
    texture_test::InstalledRender m_render;
    testsupport::LogCapture m_log;
};

TEST_F(FontManagerTest, OpensTheNameInTheBaseFolder)
{
    Font("menu.xml", 5);
    const core::ptr<IFont> font = FontManager::Load("menu.xml");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->MeasureText("A"), 5.0f);
    EXPECT_EQ(m_log.Lines().at(0), "Loading font menu.xml");
    // The first line gives the font as asked, the second the path the base folder makes of it.
    EXPECT_EQ(m_log.Lines().at(1), "LOAD: data/fonts/menu.xml");
}

TEST_F(FontManagerTest, LoadsTheLocalizedSubstituteUnderTheAskedName)
{
    Font("greek.xml", 5);
    Font("greek_el.xml", 9);
    m_folder.Write("fonts-i18n.xml", R"(<localization><fonts>
        <f key="greek.xml" name="greek_el.xml"/></fonts></localization>)");
    core::Localization::Instance()->Load("fonts-i18n.xml");
    m_log.Clear();

    // The table maps the key greek.xml to greek_el.xml, so the font with advance 9 comes back.
    const core::ptr<IFont> font = m_manager.Get("greek.xml");
    EXPECT_EQ(font->MeasureText("A"), 9.0f);
    EXPECT_THAT(m_log.Lines(), Contains("Loading font greek_el.xml"));
    EXPECT_THAT(m_log.Lines(), Contains("LOAD: data/fonts/greek_el.xml"));
    // The substitute is cached under the asked name, so the second Get returns the same font.
    EXPECT_EQ(m_manager.Get("greek.xml"), font);
}

TEST_F(FontManagerTest, OnlyXmlNamesMakeFonts)
{
    const struct
    {
        const char* name;
        bool font;
    } cases[] = {{"menu.XML", false},
                 {"menu.png", false},
                 {"xml", false},
                 {".xml", true},
                 {"nothing-here.xml", true}};
    for (const auto& c : cases)
    {
        const core::ptr<IFont> font = FontManager::Load(c.name);
        EXPECT_EQ(bool(font), c.font) << c.name;
        if (font)
        {
            EXPECT_EQ(font->MeasureText("A"), 0.0f) << c.name;
        }
    }
}

TEST_F(FontManagerTest, GetSharesAFontWhileLoadMakesNewOnesOnOneTexture)
{
    Font("shared.xml", 5);
    EXPECT_EQ(m_manager.Get("shared.xml"), m_manager.Get("shared.xml"));
    const core::ptr<IFont> first = FontManager::Load("shared.xml");
    const core::ptr<IFont> second = FontManager::Load("shared.xml");
    // Each Load is a separate font, yet both draw from the same texture.
    EXPECT_NE(first, second);
    EXPECT_NE(first->GetTexture(), nullptr);
    EXPECT_EQ(first->GetTexture(), second->GetTexture());
}

} // namespace
} // namespace render
