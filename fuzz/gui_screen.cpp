// layer: vyr_gui
// Reads arbitrary bytes as a screen element and builds its window tree, then
// routes pointer records through it, switches its states, updates it and
// draws it through a recording renderer, whose stacks must end balanced. The
// loader serves seeded look files (a style, an atlas, a font, an animation,
// an included screen and their pictures), which the input may replace; no
// script engine is installed, so handlers do nothing.
#include "fuzz/MemoryFiles.h"
#include "fuzz/PageRender.h"
#include "tests/support/GameClock.h"
#include "tests/support/TestPictures.h"
#include "vyr/core/Text.h"
#include "vyr/gui/Container.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/StyleRegistry.h"
#include "vyr/gui/WindowTypes.h"
#include "vyr/render/FontManager.h"
#include "vyr/render/TextureManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <tinyxml.h>

namespace
{

// Set once in LLVMFuzzerInitialize and shared by every run, so the seeded look files stay in it
// from one input to the next.
fuzzing::MemoryFiles* files = nullptr;
fuzzing::PageRender* renderer = nullptr;

void SeedLookFiles()
{
    files->Seed("look/tile.png", test_pictures::EncodeSolidPng(16, 16, 0xFF808080));
    files->Seed("look/glyphs.png", test_pictures::EncodeSolidPng(64, 16, 0xFFFFFFFF));
    files->Seed("look/font.xml", std::string(R"(<font filename="glyphs.png" size="64">
  <char id="48" x="0" y="0" width="10" height="12" xoffset="1" xadvance="10"/>
  <char id="49" x="10" y="0" width="10" height="12" xadvance="10"/>
  <char id="97" x="20" y="0" width="10" height="12" yoffset="2" xadvance="11"/>
  <symbol code="42" x="30" y="0" width="8" height="16"/>
  <kerning first="48" second="49" amount="-1"/>
</font>)"));
    files->Seed("look/button.xml", std::string(R"(<style>
  <size x="120" y="40"/>
  <tile texture="look/tile.png"><rect x="0" y="0" w="0.5" h="0.25"/></tile>
  <tile_active texture="look/tile.png" color="ff000080"/>
  <tile_pressed texture="look/tile.png"/>
  <tile_disabled texture="look/missing.png"/>
  <shadow color="00000080"/>
  <text_font name="look/font.xml"/>
  <text_color value="ff0000"/>
  <text_adjust x="1" y="2"/>
  <text_adjust_pressed x="3"/>
  <switch_time1 value="150"/>
  <switch_time2 value="80"/>
</style>)"));
    files->Seed("look/grid.xml", std::string(R"(<atlas size_x="2" size_y="2">
  <tiles>
    <tile x="0" y="0" texture="look/tile.png"/><tile x="1" y="0" texture="look/tile.png"/>
    <tile x="0" y="1" texture="look/tile.png"/><tile x="1" y="1" texture="look/missing.png"/>
  </tiles>
</atlas>)"));
    files->Seed("look/appear.xml", std::string(R"(<animation loop="1" delay="10">
  <key tm="0"><scale x="0.5" y="0.5"/><color value="80ffffff"/></key>
  <key tm="100"><scale x="1" y="1"/><move x="0" y="40"/><angle value="30"/></key>
</animation>)"));
    files->Seed("look/included.xml", std::string(R"(<gui filename="look/included.xml">
  <text id="caption" x="0" y="0" w="80" h="20" font="look/font.xml" align="center">01a*</text>
  <image atlas="look/grid.xml" texture="look/tile.png" w="30" h="30"/>
  <container filename="look/included.xml"/>
</gui>)"));
}

// Caches hold what earlier inputs' files made: fonts before the pictures
// their glyphs use.
void ForgetLoadedFiles()
{
    render::FontManager::Instance()->Clear();
    gui::StyleRegistry::Instance()->Clear();
    render::TextureManager::Instance()->Clear();
}

// Checking right after each draw catches an unbalanced stack at the draw that left it, not at some
// later one.
void Draw(gui::Window& screen)
{
    screen.Draw();
    renderer->CheckBalanced();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Must come before SeedLookFiles, which writes through this pointer.
    files = &fuzzing::MemoryFiles::Install();
    renderer = &fuzzing::PageRender::Install();
    SeedLookFiles();
    // Done once per process, before any input builds a Container.
    gui::RegisterWindowTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Runs first, so this input's replacements are what load, not what an earlier input's files
    // left cached.
    ForgetLoadedFiles();
    // Every carriage return is stripped from the served text before parsing.
    const std::string text = core::RemoveAll(files->Serve(data, size), "\r");
    TiXmlDocument document;
    // Parse errors are not checked. A run ends early only when no root element comes out.
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    const TiXmlElement* element = document.RootElement();
    if (!element)
    {
        return 0;
    }
    // The clock starts at 1000 and moves by 0, 60 and 1000 below, so the three updates see 1000,
    // 1060 and 2060.
    testsupport::GameClock clock(1000);
    const core::ptr<gui::Window> screen(new gui::Container(element));
    // Three of the four points below fall inside this 800 by 600 area; (-1, -1) lies outside it.
    screen->Layout(math::Rect(0.0f, 0.0f, 800.0f, 600.0f));
    Draw(*screen);
    for (const math::Point point : {math::Point(5.0f, 5.0f), math::Point(50.0f, 20.0f),
                                    math::Point(400.0f, 300.0f), math::Point(-1.0f, -1.0f)})
    {
        // Each point gets a move, a press, a key and a release, in that order, so every release
        // follows a press at the same point.
        screen->HandleEvent(gui::Event(gui::Event::MOVE, point, point));
        screen->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, point));
        screen->HandleEvent(gui::Event(gui::Event::KEY_DOWN, 13));
        screen->HandleEvent(gui::Event(gui::Event::BUTTON_UP, 0, point));
    }
    screen->HandleEvent(gui::Event(gui::Event::LEAVE));
    // Each state is set twice, once with 0 as the second argument and once without it. The empty
    // name and "open" are included.
    for (const char* state : {"default", "", "hover", "open"})
    {
        screen->SetState(state, 0);
        screen->SetState(state);
    }
    // The start indices lie before the first index and far past any a screen this size would use.
    screen->FindNextTabStop(-1);
    screen->FindPreviousTabStop(999999);
    screen->FindChild("tooltip/a/b");
    for (const std::uint32_t step : {0u, 60u, 1000u})
    {
        clock.Advance(step);
        screen->Update();
        Draw(*screen);
    }
    // The root window outlives this screen, so capture and tooltip are dropped here to keep them
    // from reaching the next input.
    gui::RootWindow::Instance()->ReleaseCapture();
    gui::RootWindow::Instance()->HideTooltip();
    return 0;
}
