// The game's own data under data/: what start-up reads must be there and
// readable.

#include "app/PreloadList.h"
#include "port/d3d8/ImageDecoder.h"
#include "port/win32/Icon.h"
#include "tests/app/AppFakes.h"
#include "tests/support/RepositoryFiles.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/render/FontBMF.h"
#include "vyr/render/Render.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace
{

namespace fs = std::filesystem;

using testsupport::ReadWholeFile;
using testsupport::Repository;

// A decoded image: its width and height in pixels and one 32-bit value per pixel; a file that
// cannot be decoded leaves all of it zero and empty.
struct Picture
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// Reads the whole file into memory and decodes it; an unrecognised header or a failed decode
// returns the empty Picture, so a test's size assertion stops before it indexes missing pixels.
Picture Decode(const fs::path& path)
{
    const std::string bytes = ReadWholeFile(path);
    port::d3d8::ImageDecoder decoder(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    Picture picture;
    if (!decoder.HasHeader())
    {
        return picture;
    }
    // One value per pixel: a 32 by 32 picture gives 1024 values, with the width handed to Decode
    // alongside them.
    std::vector<std::uint32_t> pixels(decoder.GetWidth() * decoder.GetHeight());
    if (decoder.Decode(pixels.data(), decoder.GetWidth()))
    {
        // Only a successful decode fills the picture; otherwise width and height stay 0.
        picture = {decoder.GetWidth(), decoder.GetHeight(), std::move(pixels)};
    }
    return picture;
}

TEST(DataTest, TheCursorIsA32By32ArrowWithItsTipAtTheTopLeft)
{
    const Picture cursor = Decode(Repository() / "data/gfx/mouse/cursor1.png");
    ASSERT_EQ(cursor.width, 32u);
    ASSERT_EQ(cursor.height, 32u);
    // The top byte of the last pixel, index 32 * 31 + 31 = 1023 at the bottom-right corner, must
    // be 0, while the first pixel must be exactly 0xFF000000.
    EXPECT_EQ(cursor.pixels[0], 0xFF000000u);
    EXPECT_EQ(cursor.pixels[32 * 31 + 31] >> 24, 0u);
}

TEST(DataTest, TheWindowIconHoldsAPicture)
{
    // Only the icon's size is checked, 32 by 32.
    const port::win32::IconImage icon = port::win32::LoadIcon((Repository() / "vl.ico").string());
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.height, 32);
}

// Glyph edges are divided by one size, so the page must be a square of it.
TEST(DataTest, ThePlainFontReadsItsSquarePageAndMeasuresLettersAlike)
{
    const Picture page = Decode(Repository() / "data/fonts/plain.png");
    EXPECT_EQ(page.width, page.height);
    // The font's XML must name that same size, so a page 512 pixels wide needs size="512" in it.
    EXPECT_NE(ReadWholeFile(Repository() / "data/fonts/plain.xml")
                  .find("size=\"" + std::to_string(page.width) + "\""),
              std::string::npos);

    app_test::FakeRender renderer;
    // FontBMF creates its page texture through the global renderer, so the fake goes in first;
    // EXPECT rather than ASSERT keeps the restore at the end reachable.
    render::IRender* previous = render::Render::Instance()->GetImplementation();
    render::Render::Instance()->SetImplementation(&renderer);
    io::FileSystemSource source(Repository().string() + "/");
    const render::FontBMF font(source.Open("data/fonts/plain.xml"));
    EXPECT_NE(font.GetTexture(), nullptr);
    EXPECT_GT(font.MeasureText("Velmora"), 0.0f);
    // Lower-case and upper-case spellings of one word must measure the same width.
    EXPECT_FLOAT_EQ(font.MeasureText("velmora"), font.MeasureText("VELMORA"));
    render::Render::Instance()->SetImplementation(previous);
}

TEST(DataTest, EverythingTheMainMenuPreloadsExists)
{
    // A list ending in a line feed yields a final empty name (see PreloadListTest), whose path is
    // the repository folder itself and so fails is_regular_file.
    for (const std::string& name :
         preload::SplitNames(ReadWholeFile(Repository() / "data/preload_main")))
    {
        const fs::path path = preload::CacheFor(name) == preload::Cache::Sample
                                  ? Repository() / "data/sfx" / name
                                  : Repository() / name;
        EXPECT_TRUE(fs::is_regular_file(path)) << name;
    }
}

TEST(DataTest, TheDefaultLanguageHasItsFile)
{
    // The last line starting with "language = " wins; its remainder names the file, so "language =
    // en" means data/i18n/en.xml.
    std::istringstream defaults(ReadWholeFile(Repository() / "data/defaults.cfg"));
    std::string language;
    for (std::string line; std::getline(defaults, line);)
    {
        if (line.rfind("language = ", 0) == 0)
        {
            language = line.substr(std::string("language = ").size());
        }
    }
    ASSERT_FALSE(language.empty());
    EXPECT_TRUE(fs::is_regular_file(Repository() / "data/i18n" / (language + ".xml")));
}

} // namespace
