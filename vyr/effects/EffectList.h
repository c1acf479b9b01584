#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Point.h"

#include <vector>

namespace effects
{

class Effect;

// Running effects, updated and drawn in the order they were added. The list
// shares its effects with whoever holds a handle to them and drops each one
// the first time it is not running after an update.
class EffectList
{
public:
    // Starts the effect, then appends it.
    void Add(const core::ptr<Effect>& effect);
    // As Add; returns a handle sharing the effect.
    core::ptr<Effect> Launch(const core::ptr<Effect>& effect);
    // Stops the effect that the slot's handle holds and points the handle at
    // this one, then adds this one.
    void Replace(const core::ptr<Effect>& effect, const core::ptr<core::ptr<Effect>>& slot);

    // Effects that an update appends to this list are updated in the same walk.
    void Update();
    void Draw();

    // Passed to every effect started from now on: sound effects stay silent.
    void SetMute(bool mute) { m_mute = mute; }

    bool IsEmpty() const { return m_effects.empty(); }

private:
    std::vector<core::ptr<Effect>> m_effects;
    // Per entry, whether the walk of the update found it not running; kept
    // with the list's storage, so that a steady list allocates nothing.
    std::vector<bool> m_ended;
    bool m_mute = false;
};

// Handle functions: each does nothing, or answers false, for an empty handle.
void MoveEffect(const core::ptr<Effect>& handle, const math::Point& point);
// The effect stays in its list until it stops running.
void StopEffect(const core::ptr<Effect>& handle);
bool IsEffectRunning(const core::ptr<Effect>& handle);
// Stops the handle's effect, then makes the handle share the other one.
void ReplaceEffect(core::ptr<Effect>& handle, const core::ptr<Effect>& other);

} // namespace effects
