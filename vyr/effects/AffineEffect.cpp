/*
 * Drives an affine animation over an effect subtree. OnStart records the frame clock, and Update
 * turns it into elapsed time and keeps the evaluated state pushed on the shared transform stack
 * while the children update. Draw does the same around the children's drawing and also multiplies
 * the renderer's world matrix. Each push is paired with a pop after the children, so both stacks
 * are left as found.
 */
#include "vyr/effects/AffineEffect.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/effects/EffectFactory.h"
#include "vyr/render/Render.h"

namespace effects
{

AffineEffect::AffineEffect(const TiXmlElement* element) : Effect(element), m_animation(element) {}

AffineEffect::AffineEffect(const gui::AffineAnimation& animation, std::uint32_t startTime)
    : m_animation(animation), m_startTime(startTime)
{
}

core::ptr<Effect> AffineEffect::Clone() const
{
    core::ptr<Effect> copy(new AffineEffect(m_animation, m_startTime));
    CloneChildrenInto(*copy);
    return copy;
}

core::ptr<Effect> AffineEffect::Clone(const std::string& text) const
{
    core::ptr<Effect> copy(new AffineEffect(m_animation, m_startTime));
    CloneChildrenInto(*copy, text);
    return copy;
}

void AffineEffect::OnStart()
{
    m_startTime = core::FrameTimer::Instance()->Now();
}

void AffineEffect::PushState()
{
    m_animation.Evaluate(m_elapsed, m_state);
    TransformStack* stack = TransformStack::Instance();
    stack->Push();
    stack->CopyState(m_state);
}

void AffineEffect::Update(std::uint32_t now)
{
    // Stored for PushState and IsRunning; Draw reuses it, so a frame shows the state of the last
    // update.
    m_elapsed = now - m_startTime;
    PushState();
    Effect::Update(now);
    TransformStack::Instance()->Pop();
}

void AffineEffect::Draw()
{
    render::IRender* renderer = render::Render::Instance()->GetImplementation();
    // Without a renderer nothing is drawn, children included.
    if (!renderer)
    {
        return;
    }
    const math::Point& position = GetPosition();
    renderer->PushWorld();
    // The matrix is applied between a translation to the position and one back, so rotation and
    // scale act about the effect's position rather than the origin.
    renderer->MultiplyWorld(math::Matrix::Translation(position.x, position.y, 0.0f));
    PushState();
    renderer->MultiplyWorld(m_state.matrix);
    renderer->MultiplyWorld(math::Matrix::Translation(-position.x, -position.y, 0.0f));
    Effect::Draw();
    TransformStack::Instance()->Pop();
    renderer->PopWorld();
}

bool AffineEffect::IsRunning() const
{
    return m_animation.IsLooping() || m_elapsed <= m_animation.GetLength();
}

Effect* AffineEffect::Create(const TiXmlElement* element)
{
    return new AffineEffect(element);
}

void AffineEffect::Register()
{
    EffectFactory::Instance()->Register("affine", &AffineEffect::Create);
}

} // namespace effects
