#include "vyr/game/EffectTypes.h"

#include "vyr/effects/Effect.h"
#include "vyr/game/SpriteEffect.h"

namespace effects
{

void RegisterEffectTypes()
{
    Effect::Register();
    SpriteEffect::Register();
}

} // namespace effects
