// layer: vyr_game
// Reads arbitrary bytes as a sprite file, then copies, moves, animates and
// draws the sprite. Its effects may name the file itself ("fuzz_sprite.xml");
// no other file exists.
#include "fuzz/OneFileSource.h"
#include "vyr/game/EffectTypes.h"
#include "vyr/game/Sprite.h"

namespace
{

fuzzing::OneFileSource* source = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    source = &fuzzing::OneFileSource::Install("fuzz_sprite.xml");
    effects::RegisterEffectTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    source->Serve(data, size);
    const game::Sprite prototype("fuzz_sprite.xml");
    const core::ptr<game::Sprite> copy = prototype.Clone();
    copy->MoveTo(5.0f, 6.0f);
    copy->Draw();
    for (const auto& [name, animation] : copy->GetAnimations())
    {
        copy->SetAnimation(name);
        copy->Update();
        copy->Draw(0xfffffff0u);
    }
    copy->HideEffects(true);
    copy->Draw();
    return 0;
}
