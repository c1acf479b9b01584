/*
 * Add starts an effect before listing it. Update walks the list by index with the frame clock,
 * then compacts it in place. The free functions act on shared handles to the same effects.
 */
#include "vyr/effects/EffectList.h"

#include "vyr/effects/Effect.h"

#include <utility>

namespace effects
{

void EffectList::Add(const core::ptr<Effect>& effect)
{
    effect->Start(m_mute);
    m_effects.push_back(effect);
}

core::ptr<Effect> EffectList::Launch(const core::ptr<Effect>& effect)
{
    Add(effect);
    return effect;
}

void EffectList::Replace(const core::ptr<Effect>& effect, const core::ptr<core::ptr<Effect>>& slot)
{
    // An empty slot pointer skips the replacement; the effect is added either way.
    if (slot)
    {
        ReplaceEffect(*slot, effect);
    }
    Add(effect);
}

void EffectList::Update()
{
    m_ended.clear();
    // By index: an update may append to the list.
    for (std::size_t index = 0; index < m_effects.size(); ++index)
    {
        Effect& effect = *m_effects[index];
        effect.Update();
        // Every entry gets a flag in the walk, including entries appended during it, so m_ended
        // matches m_effects in size.
        m_ended.push_back(!effect.IsRunning());
    }
    // Stable in-place compaction: with ended flags F,T,F on a,b,c, the swaps give a,c,b and the
    // resize leaves a,c.
    std::size_t kept = 0;
    for (std::size_t index = 0; index < m_effects.size(); ++index)
    {
        if (!m_ended[index])
        {
            std::swap(m_effects[kept++], m_effects[index]);
        }
    }
    m_effects.resize(kept);
}

void EffectList::Draw()
{
    for (const core::ptr<Effect>& effect : m_effects)
    {
        effect->Draw();
    }
}

void MoveEffect(const core::ptr<Effect>& handle, const math::Point& point)
{
    if (handle)
    {
        handle->SetPosition(point);
    }
}

void StopEffect(const core::ptr<Effect>& handle)
{
    if (handle)
    {
        handle->Stop();
    }
}

bool IsEffectRunning(const core::ptr<Effect>& handle)
{
    return handle && handle->IsRunning();
}

void ReplaceEffect(core::ptr<Effect>& handle, const core::ptr<Effect>& other)
{
    StopEffect(handle);
    handle = other;
}

} // namespace effects
