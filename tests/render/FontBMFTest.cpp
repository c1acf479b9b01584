/*
 * Checks FontBMF, which reads an XML font description from a stream, loads the texture its
 * filename attribute names from the description's folder, and then lays text out as textured quads
 * in a TextMesh or measures it. Each test builds a font through Read or Glyphs, then inspects the
 * recording vertex buffer that BuildText fills, the glyph rectangles and tiles, or the captured
 * log. The worked positions show the layout rules: a glyph draws at the pen plus its xoffset plus
 * the pair's kerning, edges sit half a pixel off the snapped position, and the pen and the
 * measured width grow by advance less offset only.
 */
#include "vyr/render/FontBMF.h"

#include "tests/render/TextureTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/render/TextMesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace render
{
namespace
{

using testing::ElementsAre;

// Descriptions are read from memory under the name "fonts/<name>"; their
// textures come from the resource folder.
class FontBMFTest : public testing::Test
{
protected:
    // Every description read from "fonts/" that names "glyphs.png" finds this 30 x 14 opaque white
    // picture.
    FontBMFTest()
    {
        m_folder.Write("fonts/glyphs.png", test_pictures::EncodeSolidPng(30, 14, 0xFFFFFFFF));
    }

    std::unique_ptr<FontBMF> Read(const std::string& xml, const std::string& name = "test.xml")
    {
        // The stream is built over m_description's buffer, which the fixture keeps, not over the
        // caller's argument.
        m_description = xml;
        auto* stream = new io::MemoryStream(m_description.data(), std::uint32_t(xml.size()));
        // The folder part of this name is where the texture's file name is looked up, as
        // ReadsTheTextureBesideTheDescription shows.
        stream->SetName("fonts/" + name);
        return std::make_unique<FontBMF>(core::ptr<io::IStream>(stream));
    }

    // A font on the glyph texture with the given elements.
    std::unique_ptr<FontBMF> Glyphs(const std::string& elements, const std::string& root = "")
    {
        // The root text goes inside the opening tag after the filename attribute, so it carries
        // extra root attributes such as size or default_kerning.
        return Read(R"(<font filename="glyphs.png" )" + root + ">" + elements + "</font>");
    }

    std::string m_description;
    texture_test::ResourceFolder m_folder;
    texture_test::InstalledRender m_render;
    testsupport::LogCapture m_log;
};

const char* const kTwoGlyphs = R"(
    <char id="97" x="0" y="0" width="10" height="12" xoffset="1" yoffset="2" xadvance="11"/>
    <char id="98" x="10" y="0" width="9" height="12" xoffset="0" yoffset="2" xadvance="10"/>
    <kerning first="97" second="98" amount="-1"/>)";

// The quads' corners: left, top, right, bottom of each glyph from its six vertices.
std::vector<math::Rect> Quads(const texture_test::RecordingVertexBuffer& buffer)
{
    std::vector<math::Rect> quads;
    // Steps six vertices per glyph; vertex 0 is the top-left and vertex 2 the bottom-right corner,
    // and a trailing group of fewer than six is skipped.
    for (std::size_t i = 0; i + 5 < buffer.vertices.size(); i += 6)
    {
        quads.emplace_back(buffer.vertices[i].x, buffer.vertices[i].y, buffer.vertices[i + 2].x,
                           buffer.vertices[i + 2].y);
    }
    return quads;
}

TEST_F(FontBMFTest, LaysOutATextWithKerning)
{
    const auto font = Glyphs(kTwoGlyphs);
    const math::Color color(0.25f, 0.5f, 0.75f, 1.0f);
    // Pen trace: 'a' draws at pen 0 plus xoffset 1, then the pen moves by xadvance less xoffset,
    // 11 - 1 = 10; 'b' draws at 10 plus the pair's kerning -1 plus xoffset 0 = 9 and adds 10 - 0,
    // so the width is 20 while the kerning only moves the drawing.
    const core::ptr<TextMesh> mesh = font->BuildText("ab", 12, color);

    EXPECT_EQ(mesh->GetWidth(), 20.0f);
    // The height is the tallest glyph, 12, not yoffset plus height, 14.
    EXPECT_EQ(mesh->GetHeight(), 12.0f);
    EXPECT_EQ(font->MeasureText("ab"), 20.0f);
    EXPECT_EQ(mesh->GetTexture(), font->GetTexture());
    ASSERT_NE(mesh->GetBuffer(), nullptr);
    const auto& buffer =
        dynamic_cast<const texture_test::RecordingVertexBuffer&>(*mesh->GetBuffer());
    // Six vertices per glyph, written under a single lock.
    EXPECT_EQ(buffer.count, 12u);
    EXPECT_EQ(buffer.unlocks, 1);
    // Quads (1, 2)-(11, 14) and (9, 2)-(18, 14), edges on pixel boundaries.
    EXPECT_THAT(Quads(buffer), ElementsAre(math::Rect(0.5f, 1.5f, 10.5f, 13.5f),
                                           math::Rect(8.5f, 1.5f, 17.5f, 13.5f)));

    // Both triangles of "a" in the given colour, with the glyph's part of
    // the texture mapped inside its page region (30 x 14 plus border).
    const float u = 1.0f / 1024;
    // GetGlyphRect gives the glyph in units of the description's size, 512 by default, so 'a' is
    // (0, 0, 10/512, 12/512); MapRect scales that by the 30 x 14 picture and shifts it past the
    // one-pixel border in a page 1024 texels across, so right = (1 + 30 * 10 / 512) / 1024.
    const math::Rect uv = font->GetTexture()->MapRect(font->GetGlyphRect('a'));
    EXPECT_EQ(uv, math::Rect(u * (1 + 30 * 0 / 512.0f), u, u * (1 + 30 * 10 / 512.0f),
                             u * (1 + 14 * 12 / 512.0f)));
    // The two triangles' corners in order: top-left, top-right, bottom-right, then top-left,
    // bottom-right, bottom-left.
    const std::pair<float, float> corners[] = {{uv.left, uv.top},     {uv.right, uv.top},
                                               {uv.right, uv.bottom}, {uv.left, uv.top},
                                               {uv.right, uv.bottom}, {uv.left, uv.bottom}};
    for (int i = 0; i < 6; ++i)
    {
        const Vertex& vertex = buffer.vertices[i];
        EXPECT_EQ(vertex.z, 0.5f);
        EXPECT_EQ(std::make_pair(vertex.u, vertex.v), corners[i]) << i;
        EXPECT_EQ(vertex.color.g, 0.5f);
    }
}

TEST_F(FontBMFTest, SnapsEdgesWithHalvesRoundingDown)
{
    const struct
    {
        const char* xoffset;
        float left;
    } cases[] = {{"2.5", 1.5f}, {"2.51", 2.5f}, {"2.49", 1.5f}, {"-0.5", -1.5f}, {"3", 2.5f}};
    // The quad's left is the xoffset rounded to a whole pixel, halves going down, less 0.5: 2.5
    // gives 2 and so 1.5, 2.51 gives 3 and 2.5, and -0.5 gives -1 and -1.5.
    for (const auto& c : cases)
    {
        // With no x, y or xadvance the glyph draws at pen 0, so the first vertex's x shows the
        // snapped xoffset alone.
        const auto font = Glyphs(std::string(R"(<char id="65" width="4" height="4" xoffset=")") +
                                 c.xoffset + R"("/>)");
        const core::ptr<TextMesh> mesh = font->BuildText("A", 0, math::Color(1, 1, 1));
        const auto& buffer =
            dynamic_cast<const texture_test::RecordingVertexBuffer&>(*mesh->GetBuffer());
        EXPECT_EQ(buffer.vertices[0].x, c.left) << c.xoffset;
    }
}

TEST_F(FontBMFTest, MeasuresAdvanceLessOffsetAndNothingElse)
{
    // Added to the two glyphs: '*' as a symbol keyed by code rather than id and without an
    // advance, a glyph with id 300, which no byte of the text can reach, and a default kerning of
    // 3 for pairs the description does not name.
    const auto font = Glyphs(std::string(kTwoGlyphs) + R"(
        <symbol code="42" x="0" y="0" width="5" height="30"/>
        <char id="300" width="5" height="5" xadvance="7"/>
        <kerning first="300" second="97" amount="50"/>)",
                             R"(default_kerning="3")");
    // Bytes without a glyph, such as 0x01, 0xE9 and the newline, add nothing; the symbol adds no
    // width because it has no advance; and neither the pair kerning in "ab" nor the default
    // kerning around '*' ever reaches the width.
    const struct
    {
        std::string text;
        float width;
    } cases[] = {
        {"", 0.0f},
        {"a", 10.0f},
        {"ab", 20.0f},
        {"a\x01"
         "b",
         20.0f},
        {"a*b", 20.0f},
        {"\xE9", 0.0f},
        {"\n", 0.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(font->MeasureText(c.text), c.width) << c.text;
        // BuildText must report the same width as MeasureText in every case, the empty text
        // included.
        EXPECT_EQ(font->BuildText(c.text, 0, {})->GetWidth(), c.width) << c.text;
    }
    // The symbol draws at the pen (plus the default kerning) and is the tallest.
    const core::ptr<TextMesh> mesh = font->BuildText("a*b", 0, {});
    EXPECT_EQ(mesh->GetHeight(), 30.0f);
    const auto& buffer =
        dynamic_cast<const texture_test::RecordingVertexBuffer&>(*mesh->GetBuffer());
    // After 'a' the pen is at 10; '*' draws at 10 + 3 and leaves the pen there because it has no
    // advance and the kerning does not move the pen, so 'b' also draws at 10 + 3, giving left 12.5
    // for both.
    EXPECT_THAT(Quads(buffer), ElementsAre(math::Rect(0.5f, 1.5f, 10.5f, 13.5f),
                                           math::Rect(12.5f, -0.5f, 17.5f, 29.5f),
                                           math::Rect(12.5f, 1.5f, 21.5f, 13.5f)));
}

TEST_F(FontBMFTest, EmptyTextGivesAnEmptyMesh)
{
    const core::ptr<TextMesh> mesh = Glyphs(kTwoGlyphs)->BuildText("", 0, {});
    // Even with nothing to draw, the mesh has a buffer, holding zero vertices.
    EXPECT_EQ(mesh->GetBuffer()->GetCount(), 0u);
    EXPECT_EQ(mesh->GetWidth(), 0.0f);
    EXPECT_EQ(mesh->GetHeight(), 0.0f);
}

TEST_F(FontBMFTest, GlyphRectanglesBecomeTextureCoordinatesOfTheSize)
{
    // Coordinates are divided by the root's size attribute, 256 here, or by 512 without it: x 32
    // gives 0.125 or 0.0625. A common element's scaleW replaces the divisor only for glyphs read
    // after it, so 32 / 128 = 0.25 in the third case while the fourth keeps 256. Inside chars, an
    // element named x is read as a glyph.
    const struct
    {
        const char* root;
        const char* elements;
        math::Rect rect;
    } cases[] = {
        {R"(size="256")",
         R"(<char id="65" x="32" y="64" width="32" height="32"/>)",
         {0.125f, 0.25f, 0.25f, 0.375f}},
        {"",
         R"(<char id="65" x="32" y="64" width="32" height="32"/>)",
         {0.0625f, 0.125f, 0.125f, 0.1875f}},
        {R"(size="256")",
         R"(<common scaleW="128" base="9"/><chars><x id="65" x="32" width="32" height="32"/></chars>)",
         {0.25f, 0, 0.5f, 0.25f}},
        {R"(size="256")",
         R"(<char id="65" x="32" y="64" width="32" height="32"/><common scaleW="128"/>)",
         {0.125f, 0.25f, 0.25f, 0.375f}},
        {"", R"(<char id="65" x="32" y="64" width="1" height="1"/>)", {0, 0, 0, 0}},
        {"", R"(<char id="65" x="32" y="64" right="31" bottom="63"/>)", {0, 0, 0, 0}},
        {"", R"(<char x="32" y="64" width="32" height="32"/>)", {0, 0, 1, 1}},
        {"", R"(<symbol id="65" x="32" y="64" width="32" height="32"/>)", {0, 0, 1, 1}},
        {"", R"(<char id="321" x="32" y="64" width="32" height="32"/>)", {0, 0, 1, 1}},
    };
    // A char without an id, a symbol carrying an id rather than a code, and id 321, which is 65 +
    // 256 and does not wrap onto 'A', all leave 'A' unread with Rect::Unit.
    for (const auto& c : cases)
    {
        const auto font = Glyphs(c.elements, c.root);
        EXPECT_EQ(font->GetGlyphRect('A'), c.rect) << c.elements;
        // A glyph that was not read keeps the default tile, without texture.
        const bool read = !(c.rect == math::Rect::Unit);
        EXPECT_EQ(font->GetGlyphTile('A').GetTexture().Get(), read ? font->GetTexture() : nullptr)
            << c.elements;
    }
}

TEST_F(FontBMFTest, HighBytesAreGlyphCodesAbove127)
{
    const auto font = Glyphs(R"(<char id="233" width="6" height="6" xadvance="8"/>)");
    // Byte 0xE9 is taken as unsigned 233, so two of them measure 2 x 8 = 16.
    EXPECT_EQ(font->MeasureText("\xE9\xE9"), 16.0f);
    // char(-23) and char(233) are the same byte, so both must reach the very same tile object.
    EXPECT_EQ(&font->GetGlyphTile(char(-23)), &font->GetGlyphTile(char(233)));
    EXPECT_EQ(font->GetGlyphTile(char(-23)).GetTexture().Get(), font->GetTexture());
}

TEST_F(FontBMFTest, KerningAttributesChooseOneForm)
{
    const char* const glyphs = R"(<char id="65" width="2" height="2" xadvance="5"/>)";
    // The second 'A' draws at pen 5 plus the pair's kerning, less 0.5: value 7 gives 11.5 and
    // amount 2 gives 6.5. When a value is present the code1/code2/value form wins, even when its
    // code1 of 300 fits no byte and so adds no pair; without a value, first/second/amount is read.
    // A kerning without an amount adds no pair, so in the last case the later amount-less k leaves
    // the earlier 1 in force, giving 5.5.
    const struct
    {
        const char* kerning;
        float secondLeft;
    } cases[] = {
        {R"(<kerning code1="65" code2="65" value="7"/>)", 11.5f},
        {R"(<kerning code1="65" code2="65" first="65" second="65" amount="2"/>)", 6.5f},
        {R"(<kerning code1="65" code2="65" value="7" first="65" second="65" amount="2"/>)", 11.5f},
        {R"(<kerning first="65" second="65"/>)", 4.5f},
        {R"(<kerning code1="300" code2="65" value="7" first="65" second="65" amount="2"/>)", 4.5f},
        {R"(<kernings><k first="65" second="65" amount="1"/><k first="65" second="65"/></kernings>)",
         5.5f},
    };
    for (const auto& c : cases)
    {
        const auto font = Glyphs(std::string(glyphs) + c.kerning);
        const core::ptr<TextMesh> mesh = font->BuildText("AA", 0, {});
        const auto& buffer =
            dynamic_cast<const texture_test::RecordingVertexBuffer&>(*mesh->GetBuffer());
        EXPECT_EQ(buffer.vertices[6].x, c.secondLeft) << c.kerning;
        // The width stays 5 + 5 whatever the kerning, since kerning moves only the drawing.
        EXPECT_EQ(mesh->GetWidth(), 10.0f) << c.kerning;
    }
}

// Pairs the description names keep their amount, even 0; all others take
// the default.
TEST_F(FontBMFTest, NamedPairsOverrideTheDefaultKerning)
{
    const auto font = Glyphs(R"(
        <char id="65" width="2" height="2" xadvance="5"/>
        <char id="66" width="2" height="2" xadvance="5"/>
        <kerning first="65" second="66" amount="0"/>
        <kerning first="66" second="65" amount="-2"/>
        <kerning first="66" second="65" amount="1"/>)",
                             R"(default_kerning="3")");
    const struct
    {
        const char* text;
        float secondLeft;
    } cases[] = {{"AB", 4.5f}, {"BA", 5.5f}, {"AA", 7.5f}, {"BB", 7.5f}};
    for (const auto& c : cases)
    {
        const core::ptr<TextMesh> mesh = font->BuildText(c.text, 0, {});
        const auto& buffer =
            dynamic_cast<const texture_test::RecordingVertexBuffer&>(*mesh->GetBuffer());
        EXPECT_EQ(buffer.vertices[6].x, c.secondLeft) << c.text;
    }
}

TEST_F(FontBMFTest, ReadsTheTextureBesideTheDescription)
{
    m_folder.Write("fonts/menu/menu.png", test_pictures::EncodeSolidPng(2, 2, 0));
    // The name "menu/menu.xml" puts the description in fonts/menu/, so the texture's file name
    // resolves to fonts/menu/menu.png.
    const auto font = Read(R"(<font filename="menu.png"><char id="65"/></font>)", "menu/menu.xml");
    EXPECT_NE(font->GetTexture(), nullptr);
    EXPECT_THAT(m_log.Lines(), testing::Contains("Loading font bitmap from: fonts/menu/menu.png"));
    EXPECT_THAT(m_log.Lines(), testing::Contains(testing::StartsWith("Font loaded in ")));
}

TEST_F(FontBMFTest, BadDescriptionsGiveAnEmptyFont)
{
    const struct
    {
        const char* name;
        std::string xml;
        std::vector<std::string> lines;
    } cases[] = {
        {"not XML",
         "<font filename='glyphs.png'>",
         {"Error loading font: font : Error reading Element value."}},
        {"other root", R"(<fnt filename="glyphs.png"><char id="65" width="9"/></fnt>)", {}},
        {"no file name", R"(<font><char id="65" width="9" xadvance="9"/></font>)", {}},
        {"no children",
         R"(<font filename="glyphs.png"/>)",
         {"Loading font bitmap from: fonts/glyphs.png", "Loading texture fonts/glyphs.png",
          "LOAD: fonts/glyphs.png", "seems like texture file"}},
    };
    for (const auto& c : cases)
    {
        // Clearing before each read means the compared lines belong to that read alone.
        m_log.Clear();
        const auto font = Read(c.xml);
        EXPECT_EQ(m_log.Lines(), c.lines) << c.name;
        EXPECT_EQ(font->MeasureText("A"), 0.0f) << c.name;
    }

    m_log.Clear();
    // A null stream logs one line and leaves no texture and the Unit rectangle for 'a'.
    const FontBMF empty{core::ptr<io::IStream>()};
    EXPECT_THAT(m_log.Lines(), ElementsAre("Error: definition is empty"));
    EXPECT_EQ(empty.GetTexture(), nullptr);
    EXPECT_EQ(empty.MeasureText("any text"), 0.0f);
    EXPECT_EQ(empty.GetGlyphRect('a'), math::Rect::Unit);
}

TEST_F(FontBMFTest, AMissingTextureKeepsTheMetrics)
{
    // The glyph metrics are kept although the texture fails: "AA" measures 2 x 4, and the 3 x 3
    // glyph still gets a quad from (0, 0) to (3, 3) less half a pixel, drawn with no texture.
    const auto font = Read(
        R"(<font filename="absent.png"><char id="65" width="3" height="3" xadvance="4"/></font>)");
    EXPECT_THAT(m_log.Lines(), testing::Contains("Error: font texture is not properly loaded"));
    EXPECT_EQ(font->GetTexture(), nullptr);
    EXPECT_EQ(font->MeasureText("AA"), 8.0f);
    const core::ptr<TextMesh> mesh = font->BuildText("A", 0, {});
    EXPECT_EQ(mesh->GetTexture(), nullptr);
    const auto& buffer =
        dynamic_cast<const texture_test::RecordingVertexBuffer&>(*mesh->GetBuffer());
    EXPECT_THAT(Quads(buffer), ElementsAre(math::Rect(-0.5f, -0.5f, 2.5f, 2.5f)));
}

TEST_F(FontBMFTest, OddNumbersNeverBreakTheFont)
{
    // Hostile values of every kind: a zero scaleW, an id of -1, NaN, infinite and overflowing
    // floats, a non-number, negative sizes, and a kerning code beyond 32 bits.
    const auto font = Glyphs(R"(
        <common scaleW="0"/>
        <char id="-1" width="nan" height="1e40" xadvance="inf"/>
        <char id="66" x="-5" y="-5" width="-3" height="abc" xoffset="1e38" xadvance="-1e38"/>
        <kerning first="66" second="66" amount="nan"/>
        <kerning first="4294967296" second="66" amount="2"/>)");
    const core::ptr<TextMesh> mesh = font->BuildText("BB\xFF", 0, {});
    // Six vertices for each of three quads.
    EXPECT_EQ(mesh->GetBuffer()->GetCount(), 18u);
    // The result is not checked; the call only has to return.
    font->MeasureText("BB\x00\xFF");
}

} // namespace
} // namespace render
