/*
 * Registers each effect kind's tag with the effect factory so that effect trees can be built from
 * XML.
 */
#include "vyr/game/EffectTypes.h"

#include "vyr/effects/AffineEffect.h"
#include "vyr/effects/Effect.h"
#include "vyr/effects/FlyEffect.h"
#include "vyr/effects/ImageEffect.h"
#include "vyr/effects/ParticleEmitter.h"
#include "vyr/effects/ParticleSystem.h"
#include "vyr/effects/RandomEffect.h"
#include "vyr/effects/RandomRunner.h"
#include "vyr/effects/SoundEffect.h"
#include "vyr/effects/TextEffect.h"
#include "vyr/game/BoidsEffect.h"
#include "vyr/game/SpriteEffect.h"

namespace effects
{

// Must run before any effect is built from XML: RandomEffect's constructor, for one, asks the
// factory for its children and skips every tag that is not yet registered.
void RegisterEffectTypes()
{
    Effect::Register();
    SoundEffect::Register();
    ParticleSystem::Register();
    ParticleEmitter::Register();
    AffineEffect::Register();
    ImageEffect::Register();
    RandomRunner::Register();
    TextEffect::Register();
    RandomEffect::Register();
    FlyEffect::Register();
    SpriteEffect::Register();
    BoidsEffect::Register();
}

} // namespace effects
