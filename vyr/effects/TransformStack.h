#pragma once

#include "vyr/core/Singleton.h"
#include "vyr/gui/animation/AffineAnimation.h"

#include <deque>

namespace effects
{

// The transform and colour that affine and flying effects publish to the
// effects below them while those are updated and drawn. Outside every such
// effect the state is the identity and opaque white.
class TransformStack : public core::Singleton<TransformStack>
{
public:
    using State = gui::AffineAnimation::State;

    // Saves the current state; every Pop follows its own Push.
    void Push();
    void Pop();

    const math::Matrix& GetMatrix() const { return m_current.matrix; }
    const math::Color& GetColor() const { return m_current.color; }
    // Replaces the current state; the saved ones stay.
    void CopyState(const State& state) { m_current = state; }

private:
    State m_current;
    std::deque<State> m_saved;
};

} // namespace effects
