#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "vyr/effects/EffectList.h"

namespace effects
{

// The global running effects, updated after the window tree and drawn over
// it every frame, and the one effect that follows the mouse pointer (held
// here and running in the list).
class EffectManager : public core::Singleton<EffectManager>
{
public:
    EffectList& GetList() { return m_list; }

    // Stops the previous pointer effect and launches this one at the pointer.
    void StartMouseEffect(const core::ptr<Effect>& effect);
    // The stopped effect stays the pointer effect until another replaces it.
    void StopMouseEffect();

    // Moves the pointer effect to the pointer, then updates the list.
    void Update();

private:
    void FollowPointer();

    EffectList m_list;
    core::ptr<Effect> m_mouseEffect;
};

} // namespace effects
