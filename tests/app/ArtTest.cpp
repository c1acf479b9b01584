// The game's pictures, fonts, sounds, sprites, effects and tile map under
// data/: every file the game names is there, every picture decodes onto a
// texture page, every font and tile map loads, every sound loads into the
// mixer, and every name a file uses points at a file that exists.

#include "port/bass/Bass.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/GameClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NullRender.h"
#include "tests/support/RepositoryFiles.h"
#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectFactory.h"
#include "vyr/game/EffectTypes.h"
#include "vyr/game/Sprite.h"
#include "vyr/io/Loader.h"
#include "vyr/render/FontBMF.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/Render.h"
#include "vyr/render/TexturePageList.h"
#include "vyr/render/TileMap.h"
#include "zk/board/Board.h"
#include "zk/board/BoardResources.h"
#include "zk/screens/FrameResources.h"
#include "zk/screens/LevelView.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;
namespace bass = port::bass;

using testsupport::ReadWholeFile;
using testsupport::Repository;

// Resource names are relative to the repository root, as in "data/gfx/x.png"; a directory or a
// missing path of that name counts as absent.
bool Exists(const std::string& resource)
{
    return fs::is_regular_file(Repository() / resource);
}

// Resource names ("data/...") of the files under a data folder with the extension.
std::vector<std::string> DataFiles(const std::string& folder, const std::string& extension)
{
    // The extension is compared with its dot and is case sensitive, so ".png" finds "a.png" but
    // not "a.PNG" or "a.png.bak".
    std::vector<std::string> names;
    // Walks every subfolder too. A data folder that does not exist makes the iterator throw, which
    // fails the calling test.
    for (const auto& entry : fs::recursive_directory_iterator(Repository() / "data" / folder))
    {
        if (entry.is_regular_file() && entry.path().extension() == extension)
        {
            // Turns the absolute path back into a resource name with forward slashes, e.g.
            // <repository>/data/gfx/board/t_01h.png becomes "data/gfx/board/t_01h.png".
            names.push_back(fs::relative(entry.path(), Repository()).generic_string());
        }
    }
    // Directory order is unspecified; sorting gives every run the same order of files and of
    // failure messages.
    std::sort(names.begin(), names.end());
    return names;
}

// Pictures are decoded onto real texture pages (without a device), as the
// renderer does with every picture it loads by name.
class PageRender : public testsupport::NullRender
{
public:
    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream> stream) override
    {
        // Both loading paths go to the same page list, so pictures loaded by stream and pages made
        // from images share its pages.
        return m_pages.LoadTexture(stream);
    }
    std::unique_ptr<render::ITexture> CreatePageTexture(const render::Image& image) override
    {
        return m_pages.CreatePageTexture(image);
    }

private:
    render::TexturePageList m_pages{nullptr};
};

// The game's resources from the repository, through the game's own loader
// working in the repository's folder, as the game does in its own.
class ArtTest : public testing::Test
{
protected:
    // Any captured log line containing "Error" (case sensitive) anywhere in it.
    std::vector<std::string> ErrorLines() const
    {
        std::vector<std::string> errors;
        for (const std::string& line : m_log.Lines())
        {
            if (line.find("Error") != std::string::npos)
            {
                errors.push_back(line);
            }
        }
        return errors;
    }

    // Declared before m_resources, which takes it by reference: members are built in this order
    // and destroyed in reverse, so the resources' destructor detaches the renderer while it still
    // exists.
    PageRender m_render;
    app_test::RepositoryResources m_resources{m_render};
    // Built last, so only what the test itself logs is captured, not the setup of the resources.
    testsupport::LogCapture m_log;
};

std::vector<std::string> NamedByTheGame()
{
    // Fixed names first; the loops below add the generated ones, so the list holds 2 highlight
    // sprites, 15 kind sprites and 8 ball sprites among other files.
    std::vector<std::string> names = {
        "data/tilemaps/board.xml",
        "data/sprites/highlight.xml",
        "data/sprites/highlight2.xml",
        "data/effects/win.xml",
        "data/gfx/board/board_01.png",
        "data/gfx/board/board_02.png",
        "data/gfx/board/board_03.png",
        "data/gfx/board/board_04.png",
        "data/gfx/board/t_01h.png",
        "data/gfx/board/t_02h.png",
        "data/gfx/board/t_03h.png",
        "data/gfx/backgrounds/minibacks/01_01.png",
        "data/gfx/backgrounds/walps/04_wp_x1280b.jpg",
        "data/gfx/jigsaw_border_normal.png",
        "data/gfx/jigsaw_border_active.png",
        "data/gfx/jigsaw_border_start.png",
    };
    for (const char* kind :
         {"badball", "remove_row", "remove_col", "remove_cross", "remove_block", "remove_color",
          "remove_diag_left", "remove_diag_right", "remove_diag_cross", "addtime", "replater",
          "makebadballs", "token", "token5", "token10"})
    {
        // E.g. "badball" becomes "data/sprites/badball.xml"; these 15 plus the 8 ball sprites make
        // the 23 sprites checked by EveryBallSpriteHasTheAnimationsTheBoardAsksFor.
        names.push_back(std::string("data/sprites/") + kind + ".xml");
    }
    for (int i = 0; i < 8; ++i)
    {
        // For i = 0..7 this adds ball0.xml to ball7.xml and, per ball, its two removal effects.
        names.push_back("data/sprites/ball" + std::to_string(i) + ".xml");
        names.push_back("data/effects/remove_ball" + std::to_string(i) + ".xml");
        names.push_back("data/effects/all_ball_remove" + std::to_string(i) + ".xml");
    }
    // Whatever stems the board itself reports, so this list follows the board's code rather than a
    // copy of it.
    for (const char* stem : zk::Board::EffectStems())
    {
        names.push_back(std::string("data/effects/") + stem + ".xml");
    }
    for (const char* stem :
         {"place", "place_orig", "swap", "swap_result", "swap_result2", "no_way", "win"})
    {
        names.push_back(std::string("data/effects/jigsaw/") + stem + ".xml");
    }
    for (const char* piece :
         {"inside_block", "inside_corner_left_down", "inside_corner_left_top",
          "inside_corner_right_down", "inside_corner_right_top", "inside_horizontal_u_left",
          "inside_horizontal_u_right", "inside_vertical_u_bottom", "inside_vertical_u_top",
          "outside_corner_down_left", "outside_corner_down_right", "outside_corner_top_left",
          "outside_corner_top_right", "outside_down", "outside_left", "outside_right",
          "outside_top"})
    {
        names.push_back(std::string("data/gfx/board/") + piece + ".png");
    }
    return names;
}

TEST_F(ArtTest, EveryFileTheGameNamesExists)
{
    const std::vector<std::string> names = NamedByTheGame();
    for (const std::string& name : names)
    {
        // EXPECT rather than ASSERT, so every missing name is reported in one run.
        EXPECT_TRUE(Exists(name)) << name;
    }
}

TEST_F(ArtTest, EveryPictureDecodesOntoATexturePage)
{
    std::vector<std::string> pictures = DataFiles("gfx", ".png");
    for (const std::string& name : DataFiles("gfx", ".jpg"))
    {
        pictures.push_back(name);
    }
    for (const std::string& name : DataFiles("fonts", ".png"))
    {
        pictures.push_back(name);
    }
    // A floor on the count so that a walk finding nothing, or far too little, fails instead of
    // passing with no checks.
    ASSERT_GT(pictures.size(), 100u);
    for (const std::string& name : pictures)
    {
        // The texture is only tested for being made and is dropped at once.
        EXPECT_NE(m_render.LoadTexture(io::Loader::Instance()->Open(name)), nullptr) << name;
    }
}

// Kept behind a unique_ptr, so growing the vector in AllDocuments moves only pointers, never
// parsed trees.
struct Document
{
    std::string name;
    TiXmlDocument xml;
};

std::vector<std::unique_ptr<Document>> AllDocuments()
{
    std::vector<std::unique_ptr<Document>> documents;
    for (const char* folder : {"effects", "sprites", "tilemaps", "fonts"})
    {
        for (const std::string& name : DataFiles(folder, ".xml"))
        {
            auto document = std::make_unique<Document>();
            document->name = name;
            // Parse errors are not checked here; they stay in the document for the callers to test
            // through Error().
            document->xml.Parse(ReadWholeFile(Repository() / name).c_str());
            documents.push_back(std::move(document));
        }
    }
    return documents;
}

// Depth first and in document order: an element, then everything inside it, then its next sibling.
// A null start visits nothing.
template <typename Visit> void ForEachElement(const TiXmlElement* element, const Visit& visit)
{
    for (; element != nullptr; element = element->NextSiblingElement())
    {
        visit(*element);
        ForEachElement(element->FirstChildElement(), visit);
    }
}

// Texture, sample, font and sprite names in every effect, sprite and tile-map
// file point at files that exist, the way each cache resolves them.
TEST_F(ArtTest, EveryXmlFileParsesAndNamesExistingFiles)
{
    const std::vector<std::unique_ptr<Document>> documents = AllDocuments();
    ASSERT_GT(documents.size(), 90u);
    for (const auto& document : documents)
    {
        // ASSERT stops the whole test at the first file that does not parse, since its elements
        // could not be searched.
        ASSERT_FALSE(document->xml.Error()) << document->name << ": " << document->xml.ErrorDesc();
        if (document->name.rfind("data/fonts/", 0) == 0)
        {
            // Font files are only required to parse; their attributes are not checked as
            // references.
            continue;
        }
        ForEachElement(document->xml.FirstChildElement(),
                       [&](const TiXmlElement& element)
                       {
                           // Each attribute is looked up with the folder its cache puts before it:
                           // "texture" and "filename" are full resource names, while
                           // sample="click.ogg" is checked as "data/sfx/click.ogg".
                           const struct
                           {
                               const char* attribute;
                               const char* folder;
                           } references[] = {{"texture", ""},
                                             {"sample", "data/sfx/"},
                                             {"font", "data/fonts/"},
                                             {"filename", ""}};
                           for (const auto& reference : references)
                           {
                               if (const char* value = element.Attribute(reference.attribute))
                               {
                                   EXPECT_TRUE(Exists(reference.folder + std::string(value)))
                                       << document->name << " names " << value;
                               }
                           }
                       });
    }
}

// Through the game's effect loader: no file is refused.
TEST_F(ArtTest, EveryEffectFileLoadsWithoutAnError)
{
    // The kinds must be registered before any effect file is loaded.
    effects::RegisterEffectTypes();
    const std::vector<std::string> names = DataFiles("effects", ".xml");
    ASSERT_GT(names.size(), 70u);
    for (const std::string& name : names)
    {
        // Loading is the whole check; a refused file shows up only as an error line in the log.
        const effects::Effect effect(name);
    }
    // The text after << is evaluated only when the expectation fails, so front() is only called on
    // a list with at least one line.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// Every effect a file lists, at any depth, is of a kind the factory makes:
// a misspelt tag would silently show nothing.
TEST_F(ArtTest, EveryEffectInEveryFileIsOfAKnownKind)
{
    // Without the registered kinds the factory would refuse every tag.
    effects::RegisterEffectTypes();
    // The elements that describe an effect rather than being one.
    const std::set<std::string> parts = {
        "key",   "scale",    "move",          "angle",          "pivot",          "color",
        "speed", "position", "acceleration",  "spin",           "points",         "point",
        "bound", "rect",     "finish_effect", "running_effect", "running_effects"};
    for (const auto& document : AllDocuments())
    {
        if (document->name.rfind("data/effects/", 0) != 0)
        {
            continue;
        }
        // Starts below the root, so the file's top element is never taken for an effect.
        ForEachElement(document->xml.RootElement()->FirstChildElement(),
                       [&](const TiXmlElement& element)
                       {
                           // Everything not in parts must be a tag the factory can make; a nested
                           // effect inside another is checked the same way.
                           if (parts.count(element.ValueStr()) == 0)
                           {
                               EXPECT_TRUE(effects::EffectFactory::Instance()->Create(&element))
                                   << document->name << ": " << element.ValueStr();
                           }
                       });
    }
}

// Played as the board, the jigsaw and the buttons play them, every effect but
// the screens' endless ones ends by itself within a few seconds, so no list
// keeps it for ever.
TEST_F(ArtTest, EveryEffectEndsByItself)
{
    effects::RegisterEffectTypes();
    const std::set<std::string> endless = {"data/effects/butterflies.xml",
                                           "data/effects/powerup_mouse.xml",
                                           "data/effects/sparkle.xml"};
    // One clock for all files: each effect starts from the time the previous one left it.
    testsupport::GameClock clock(5000);
    for (const std::string& name : DataFiles("effects", ".xml"))
    {
        if (endless.count(name) != 0)
        {
            continue;
        }
        const effects::Effect prototype(name);
        const core::ptr<effects::Effect> effect = prototype.Clone();
        effect->SetPosition({100, 100});
        effect->Start(false);
        // At most 400 frames of 20 ms, which is 8 seconds of game time; an effect still running
        // after that fails.
        for (int frame = 0; frame < 400 && effect->IsRunning(); ++frame)
        {
            clock.Advance(20);
            effect->Update(clock.Now());
            // Drawn every frame as the game does, into the device-less page renderer.
            effect->Draw();
        }
        EXPECT_FALSE(effect->IsRunning()) << name;
    }
}

// A frame without a rectangle of its own shows nothing, and a texture
// rectangle reaches past the picture: every frame carries one inside 0..1.
TEST_F(ArtTest, EveryFrameOfEverySpriteShowsAPartOfItsPicture)
{
    for (const std::string& name : DataFiles("sprites", ".xml"))
    {
        TiXmlDocument document;
        document.Parse(ReadWholeFile(Repository() / name).c_str());
        int frames = 0;
        ForEachElement(document.FirstChildElement(),
                       [&](const TiXmlElement& element)
                       {
                           if (element.ValueStr() != "frame")
                           {
                               return;
                           }
                           ++frames;
                           // Defaults that fail the check below, so a frame missing any of x, y, w
                           // or h fails.
                           double x = -1, y = -1, w = 0, h = 0;
                           element.QueryDoubleAttribute("x", &x);
                           element.QueryDoubleAttribute("y", &y);
                           element.QueryDoubleAttribute("w", &w);
                           element.QueryDoubleAttribute("h", &h);
                           // The 0.0001 allowance covers rounding in the files: 0.5 + 0.5001
                           // passes, 0.5 + 0.5002 fails.
                           EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 1.0001 &&
                                       y + h <= 1.0001)
                               << name << " frame " << frames;
                       });
        // A sprite file with no frame at all fails too.
        EXPECT_GT(frames, 0) << name;
    }
}

// Through the game's sprite loader: every sprite loads with its animations.
TEST_F(ArtTest, EverySpriteLoadsWithItsAnimations)
{
    effects::RegisterEffectTypes();
    for (const std::string& name : DataFiles("sprites", ".xml"))
    {
        const game::Sprite sprite(name);
        EXPECT_FALSE(sprite.GetAnimations().empty()) << name;
    }
    // As in the effect test, front() only runs when error lines exist.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

std::set<std::string> AnimationNames(const std::string& sprite)
{
    TiXmlDocument document;
    document.Parse(ReadWholeFile(Repository() / sprite).c_str());
    std::set<std::string> names;
    // Only the root's direct "animation" children count; a set collapses duplicate names, so
    // count() below is 1 when a name appears at least once.
    for (const TiXmlElement* animation = document.RootElement()->FirstChildElement("animation");
         animation != nullptr; animation = animation->NextSiblingElement("animation"))
    {
        names.insert(animation->Attribute("name"));
    }
    return names;
}

// The board switches balls between these animations by name.
TEST_F(ArtTest, EveryBallSpriteHasTheAnimationsTheBoardAsksFor)
{
    std::vector<std::string> sprites;
    for (const std::string& name : NamedByTheGame())
    {
        if (name.rfind("data/sprites/", 0) == 0 && name.find("highlight") == std::string::npos)
        {
            sprites.push_back(name);
        }
    }
    // 25 sprite names in NamedByTheGame less the 2 highlight sprites; a change to that list must
    // change this count.
    ASSERT_EQ(sprites.size(), 23u);
    for (const std::string& sprite : sprites)
    {
        const std::set<std::string> names = AnimationNames(sprite);
        for (const char* animation : {"default", "over", "mouse_over", "lightwave", "random"})
        {
            EXPECT_EQ(names.count(animation), 1u) << sprite << " lacks " << animation;
        }
    }
    // The colour sprite also needs a default and an over animation for each colour 1 to 8, 16
    // names in all.
    const std::set<std::string> colourNames = AnimationNames("data/sprites/remove_color.xml");
    for (int colour = 1; colour <= 8; ++colour)
    {
        EXPECT_EQ(colourNames.count("default_" + std::to_string(colour)), 1u) << colour;
        EXPECT_EQ(colourNames.count("over_" + std::to_string(colour)), 1u) << colour;
    }
}

TEST_F(ArtTest, TheBoardTileMapGivesEveryTileAPicture)
{
    const render::TileMap tiles("data/tilemaps/board.xml");
    for (const char* name :
         {"board", "emitter", "lock", "plate1", "plate2", "plate3", "plate4", "plate5"})
    {
        // A tile whose texture did not load is empty, so its texture tests false.
        EXPECT_TRUE(tiles.GetTile(name).GetTexture()) << name;
    }
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

bool HasPicture(const core::ptr<render::ITexture>& texture)
{
    return texture.Get() != nullptr;
}

// The board's and the board view's once-per-process resources, loaded anew
// from data/ and released again, so no other test sees them.
TEST_F(ArtTest, TheBoardAndItsFrameFindEveryPictureAndEffect)
{
    // Destroyed first so the preloads below load anew instead of finding instances made by an
    // earlier test.
    zk::FrameResources::Destroy();
    zk::BoardResources::Destroy();
    LevelView::Preload();
    zk::Board::Preload();

    const zk::FrameResources& frame = *zk::FrameResources::Instance();
    for (int piece = 0; piece < zk::FramePictures::PieceCount; ++piece)
    {
        EXPECT_TRUE(HasPicture(frame.pictures.pieces[piece])) << "piece " << piece;
    }
    EXPECT_TRUE(HasPicture(frame.pictures.board));
    for (int plates = 0; plates < zk::FramePictures::MaxPlates; ++plates)
    {
        EXPECT_TRUE(HasPicture(frame.pictures.plateBoards[plates])) << plates + 1 << " plates";
        EXPECT_TRUE(HasPicture(frame.pictures.plateTiles[plates])) << plates + 1 << " plates";
    }
    EXPECT_TRUE(frame.lock.GetTexture());
    EXPECT_EQ(frame.removeBall.size(), 8u);
    const zk::BoardResources& board = *zk::BoardResources::Instance();
    EXPECT_TRUE(board.lock.GetTexture());
    EXPECT_EQ(board.effects.size(), 64u);
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();

    // Released again at the end; the checks above are all EXPECTs, so this is reached even when
    // they fail.
    zk::FrameResources::Destroy();
    zk::BoardResources::Destroy();
}

// The screens' fonts: every printable character has a glyph that moves the
// pen, and letters keep their own widths.
TEST_F(ArtTest, EveryScreenFontLoadsWithEveryPrintableCharacter)
{
    for (const char* name : {"small", "normal", "big", "title", "score"})
    {
        const render::FontBMF font(
            io::Loader::Instance()->Open("data/fonts/" + std::string(name) + ".xml"));
        ASSERT_NE(font.GetTexture(), nullptr) << name;
        // Covers the 95 characters from space to tilde; the loop ends because '~' + 1 is 127,
        // which a char still holds, and fails the <= test.
        for (char code = ' '; code <= '~'; ++code)
        {
            // A space must also move the pen; a glyph measuring zero would make text run together.
            EXPECT_GT(font.MeasureText(std::string(1, code)), 0.0f) << name << " '" << code << "'";
        }
        // A font where every character has the same width fails here.
        EXPECT_LT(font.MeasureText("iiii"), font.MeasureText("WWWW")) << name;
    }
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// The rising text of an effect file: its vertical move and scale at a moment,
// between its keys.
struct RisingText
{
    // Column 0 is the key's tm, column 1 its scale y and column 2 its move y.
    std::vector<std::array<double, 3>> keys; // time, scale, move
    double height = 0;

    // Reads the keys of the first affine element only; a file without one yields no keys.
    RisingText(const std::string& effect, double fontHeight) : height(fontHeight)
    {
        TiXmlDocument document;
        document.Parse(ReadWholeFile(Repository() / "data/effects" / effect).c_str());
        const TiXmlElement* affine =
            document.RootElement() ? document.RootElement()->FirstChildElement("affine") : nullptr;
        for (const TiXmlElement* key = affine ? affine->FirstChildElement("key") : nullptr; key;
             key = key->NextSiblingElement("key"))
        {
            std::array<double, 3> values{};
            // A missing attribute leaves its value at the 0 given by values{}.
            key->Attribute("tm", &values[0]);
            key->FirstChildElement("scale")->Attribute("y", &values[1]);
            key->FirstChildElement("move")->Attribute("y", &values[2]);
            keys.push_back(values);
        }
    }

    // Linear between the two keys around the time: keys (0, 1, 0) and (500, 2, -50) give At(250,
    // 2) = 0 + (-50 - 0) * 0.5 = -25. Past the last key it keeps the last key's value.
    double At(double time, std::size_t column) const
    {
        for (std::size_t index = 1; index < keys.size(); ++index)
        {
            // An earlier time than the first key falls into the first pair with a negative share,
            // so it is extrapolated backwards.
            if (time <= keys[index][0])
            {
                const auto& [from, to] = std::pair(keys[index - 1], keys[index]);
                const double share = (time - from[0]) / (to[0] - from[0]);
                return from[column] + (to[column] - from[column]) * share;
            }
        }
        return keys.back()[column];
    }
    double Top(double time) const { return At(time, 2); }
    // The text's lower edge: its offset plus the font height as scaled, e.g. move -30, scale 1.5,
    // height 24 gives -30 + 36 = 6.
    double Bottom(double time) const { return At(time, 2) + height * At(time, 1); }
};

// A click that earns praise shows its score too, from the same point: the
// praise keeps above the score for as long as the score shows.
TEST_F(ArtTest, PraiseStaysAboveTheScorePopUp)
{
    // 22 is the score font's height; the praise effects below use 24, 24 and 40.
    const RisingText score("score.xml", 22);
    ASSERT_GE(score.keys.size(), 2u);
    for (const auto& [effect, fontHeight] :
         {std::pair("wow1.xml", 24), std::pair("wow2.xml", 24), std::pair("wow3.xml", 40)})
    {
        const RisingText praise(effect, fontHeight);
        ASSERT_GE(praise.keys.size(), 2u) << effect;
        double overlapAt = -1;
        // Steps of 10 ms up to the score's last key; the loop stops at the first overlap because
        // overlapAt then holds its time.
        for (double time = 0; time <= score.keys.back()[0] && overlapAt < 0; time += 10)
        {
            // A larger y is lower, as the comparison treats it: the praise's lower edge passing
            // below the score's top is an overlap.
            overlapAt = praise.Bottom(time) > score.Top(time) ? time : -1;
        }
        EXPECT_EQ(overlapAt, -1) << effect << " overlaps the score at that time (ms)";
    }
}

TEST_F(ArtTest, EverySoundLoadsIntoTheMixer)
{
    // Opened without sound output, so loading is tested on any machine.
    ASSERT_TRUE(bass::Init(bass::Output::NoSound, 44100));
    const std::vector<std::string> samples = DataFiles("sfx", ".ogg");
    ASSERT_GE(samples.size(), 20u);
    for (const std::string& name : samples)
    {
        const std::string bytes = ReadWholeFile(Repository() / name);
        // The bytes are read from the repository directly; a zero handle means the mixer refused
        // the file.
        EXPECT_NE(bass::SampleLoad(bytes.data(), bytes.size(), 4), 0u) << name;
    }
    const std::vector<std::string> music = DataFiles("music", ".ogg");
    ASSERT_GE(music.size(), 4u);
    // Each piece's bytes stay in kept until the mixer is freed, unlike the samples' buffers, which
    // go after each pass.
    std::vector<std::string> kept;
    for (const std::string& name : music)
    {
        kept.push_back(ReadWholeFile(Repository() / name));
        EXPECT_NE(bass::StreamCreate(kept.back().data(), kept.back().size(), bass::SampleLoop), 0u)
            << name;
    }
    // Releases the mixer with everything loaded into it, so no other test finds it open.
    bass::Free();
}

} // namespace
