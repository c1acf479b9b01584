#pragma once

#include "vyr/effects/Effect.h"
#include "vyr/effects/TransformStack.h"
#include "vyr/gui/animation/AffineAnimation.h"

#include <cstdint>

class TiXmlElement;

namespace effects
{

// Animates a transform and a colour over its children (tag "affine"): the
// transform acts about the effect's position when they are drawn, and both
// are published on the transform stack while they are updated and drawn.
// It runs while its animation lasts, for ever when that loops.
class AffineEffect : public Effect
{
public:
    // "loop", "delay" and the "key" children.
    explicit AffineEffect(const TiXmlElement* element);

    // Unplaced copies: the position is left for the next SetPosition.
    core::ptr<Effect> Clone() const override;
    core::ptr<Effect> Clone(const std::string& text) const override;
    using Effect::Update;
    void Update(std::uint32_t now) override;
    void Draw() override;
    bool IsRunning() const override;

    static Effect* Create(const TiXmlElement* element);
    static void Register();

protected:
    void OnStart() override;

private:
    AffineEffect(const gui::AffineAnimation& animation, std::uint32_t startTime);

    // Evaluates the animation at the last update's time and publishes it.
    void PushState();

    gui::AffineAnimation m_animation;
    std::uint32_t m_startTime = 0;
    std::uint32_t m_elapsed = 0;
    TransformStack::State m_state;
};

} // namespace effects
