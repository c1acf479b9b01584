// layer: vyr_game
// Reads arbitrary bytes as an effect file ("fuzz_effect.xml") with every
// effect kind registered, then runs a copy of the tree for a few frames on a
// settable clock, the last one long, drawing each through a recording
// renderer whose stacks must end balanced. Sprite and boids effects may name
// the file itself, whose "sprite" element then plays, or the seeded sprite
// file; pictures and a font are seeded too, and the input may replace any of
// them. No sound device is to be had.
#include "fuzz/MemoryFiles.h"
#include "fuzz/PageRender.h"
#include "tests/support/GameClock.h"
#include "tests/support/TestPictures.h"
#include "vyr/core/Random.h"
#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectList.h"
#include "vyr/game/EffectTypes.h"
#include "vyr/render/FontManager.h"
#include "vyr/render/TextureManager.h"

namespace
{

fuzzing::MemoryFiles* files = nullptr;
fuzzing::PageRender* renderer = nullptr;

void SeedFiles()
{
    files->Seed("fuzz/frames.png", test_pictures::EncodeSolidPng(32, 8, 0xFF40C0FF));
    files->Seed("fuzz/glyphs.png", test_pictures::EncodeSolidPng(32, 16, 0xFFFFFFFF));
    files->Seed("fuzz/font.xml", std::string(R"(<font filename="glyphs.png" size="32">
  <char id="49" x="0" y="0" width="10" height="12" xadvance="10"/>
  <char id="50" x="10" y="0" width="10" height="12" xoffset="-1" xadvance="9"/>
  <kerning first="49" second="50" amount="2"/>
</font>)"));
    files->Seed("fuzz/sprite.xml", std::string(R"(<sprite w="8" h="8" max_shift="100">
  <animation name="fly" default="true" loop="true">
    <frame texture="fuzz/frames.png" x="0" y="0" w="0.5" h="1" length="40"/>
    <frame texture="fuzz/frames.png" x="0.5" y="0" w="0.5" h="1" length="40"/>
  </animation>
  <animation name="rest"><frame texture="fuzz/missing.png" length="0"/></animation>
  <sprite x="2" y="2" w="4" h="4">
    <animation name="inner" default="yes"><frame texture="fuzz/frames.png" length="10"/></animation>
  </sprite>
</sprite>)"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    files = &fuzzing::MemoryFiles::Install();
    renderer = &fuzzing::PageRender::Install();
    SeedFiles();
    effects::RegisterEffectTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    render::FontManager::Instance()->Clear();
    render::TextureManager::Instance()->Clear();
    files->Serve(data, size, "fuzz_effect.xml");
    testsupport::GameClock clock(1000);
    core::Random::Instance()->Seed(size);
    const effects::Effect prototype("fuzz_effect.xml");
    effects::EffectList list;
    const core::ptr<effects::Effect> copy = list.Launch(prototype.Clone("fuzz"));
    copy->SetPosition(math::Point(12.0f, 34.0f));
    for (const std::uint32_t step : {0u, 16u, 50u, 1000u})
    {
        clock.Advance(step);
        list.Update();
        list.Draw();
        renderer->CheckBalanced();
        copy->Update(clock.Now() + step);
    }
    effects::StopEffect(copy);
    list.Update();
    return 0;
}
