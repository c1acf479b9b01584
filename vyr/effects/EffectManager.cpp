/*
 * Tracks one pointer-following effect inside the global list. Update first moves that effect to
 * the mouse and then updates the list, so every update sees the current pointer position. A
 * stopped pointer effect keeps being moved while the handle still holds it.
 */
#include "vyr/effects/EffectManager.h"

#include "vyr/core/Log.h"
#include "vyr/input/Mouse.h"

namespace effects
{

void EffectManager::StartMouseEffect(const core::ptr<Effect>& effect)
{
    StopEffect(m_mouseEffect);
    m_mouseEffect = m_list.Launch(effect);
    FollowPointer();
    core::Log::Instance()->Printf("STTARTING MOUSE EFFECT");
}

void EffectManager::StopMouseEffect()
{
    StopEffect(m_mouseEffect);
    core::Log::Instance()->Printf("STOPPING MOUSE EFFECT");
}

void EffectManager::Update()
{
    FollowPointer();
    m_list.Update();
}

void EffectManager::FollowPointer()
{
    if (!m_mouseEffect)
    {
        return;
    }
    const auto [x, y] = input::Mouse::Instance()->GetPosition();
    MoveEffect(m_mouseEffect, math::Point(x, y));
}

} // namespace effects
