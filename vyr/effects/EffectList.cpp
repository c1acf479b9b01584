#include "vyr/effects/EffectList.h"

#include "vyr/effects/Effect.h"

#include <algorithm>
#include <vector>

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
    if (slot)
    {
        ReplaceEffect(*slot, effect);
    }
    Add(effect);
}

void EffectList::Update()
{
    std::vector<const Effect*> ended;
    for (const core::ptr<Effect>& effect : m_effects)
    {
        effect->Update();
        if (!effect->IsRunning())
        {
            ended.push_back(effect.Get());
        }
    }
    for (const Effect* effect : ended)
    {
        const auto entry =
            std::find_if(m_effects.begin(), m_effects.end(),
                         [effect](const auto& held) { return held.Get() == effect; });
        if (entry != m_effects.end())
        {
            m_effects.erase(entry);
        }
    }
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
