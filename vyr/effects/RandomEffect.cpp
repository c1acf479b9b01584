/*
 * Keeps a pool of prototype effects built from the children of "running_effects" and starts
 * randomly picked clones of them as its own children, one batch per schedule tick. OnStart
 * restarts the schedule and spawns the first batch at once. Update spawns each later batch when a
 * period has passed while the effect is still started. Every batch ends by counting a tick, and
 * that result becomes the started flag, so spawning stops after "cycles_count" batches unless the
 * schedule loops.
 */
#include "vyr/effects/RandomEffect.h"

#include "vyr/core/Random.h"
#include "vyr/core/Text.h"
#include "vyr/effects/EffectFactory.h"

#include <tinyxml.h>

namespace effects
{

RandomEffect::RandomEffect(const TiXmlElement* element) : Effect(element), m_schedule(element)
{
    if (const char* noMove = element->Attribute("no_move"))
    {
        m_noMove = core::ParseBool(noMove);
    }
    const TiXmlElement* running = element->FirstChildElement("running_effects");
    if (!running)
    {
        return;
    }
    const EffectFactory* factory = EffectFactory::Instance();
    for (const TiXmlElement* child = running->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        // An unregistered tag gives nothing to pick.
        if (const core::ptr<Effect> effect = factory->Create(child))
        {
            // Prototypes are only cloned, never started themselves.
            m_runningEffects.push_back(effect);
        }
    }
}

core::ptr<Effect> RandomEffect::Clone() const
{
    auto* copy = new RandomEffect(*this);
    // Without this the new object would carry the copies this one already spawned.
    copy->DropChildren();
    return core::ptr<Effect>(copy);
}

void RandomEffect::OnStart()
{
    m_schedule.Restart();
    Spawn();
}

void RandomEffect::Spawn()
{
    if (!m_runningEffects.empty())
    {
        // With 3 prototypes the highest pick is index 2; the empty check above keeps this from
        // being -1.
        const int last = static_cast<int>(m_runningEffects.size()) - 1;
        for (std::uint32_t index = 0; index < m_schedule.Count(); ++index)
        {
            const int pick = core::Random::Instance()->Int(0, last);
            const core::ptr<Effect> copy =
                m_runningEffects[static_cast<std::size_t>(pick)]->Clone();
            if (!m_noMove)
            {
                copy->SetPosition(GetPosition());
            }
            copy->Start(false);
            AddChild(copy);
        }
    }
    // Runs even with an empty pool, so ticks still end the effect. With "cycles_count" 3 and no
    // loop, OnStart counts 1, two due ticks count 2 and 3, and the third batch clears the flag; a
    // count of 0 stops after the first batch.
    SetStarted(m_schedule.CountTick());
}

void RandomEffect::Update(std::uint32_t now)
{
    if (IsStarted() && m_schedule.IsDue())
    {
        Spawn();
    }
    Effect::Update(now);
}

bool RandomEffect::IsRunning() const
{
    return m_schedule.Loops() || IsStarted() || !GetChildren().empty();
}

Effect* RandomEffect::Create(const TiXmlElement* element)
{
    return new RandomEffect(element);
}

void RandomEffect::Register()
{
    EffectFactory::Instance()->Register("random_effect", &RandomEffect::Create);
}

} // namespace effects
