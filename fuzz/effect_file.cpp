// layer: vyr_game
// Reads arbitrary bytes as an effect file with every effect kind registered,
// then runs a copy of the tree for a few frames, the last one long. Sprite
// and boids effects may name the file itself ("fuzz_effect.xml"); no other
// file exists, and no sound device or font is to be had.
#include "fuzz/OneFileSource.h"
#include "vyr/core/FrameTimer.h"
#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectList.h"
#include "vyr/game/EffectTypes.h"

namespace
{

fuzzing::OneFileSource* source = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    source = &fuzzing::OneFileSource::Install("fuzz_effect.xml");
    effects::RegisterEffectTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    source->Serve(data, size);
    const effects::Effect prototype("fuzz_effect.xml");
    effects::EffectList list;
    const core::ptr<effects::Effect> copy = list.Launch(prototype.Clone("fuzz"));
    copy->SetPosition(math::Point(12.0f, 34.0f));
    for (int frame = 0; frame < 4; ++frame)
    {
        list.Update();
        list.Draw();
        copy->Update(core::FrameTimer::Instance()->Now() + 1000u * frame);
    }
    effects::StopEffect(copy);
    list.Update();
    return 0;
}
