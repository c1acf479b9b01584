/*
 * Builds the "fly" effect from its element, plans each flight in OnStart and moves along it in
 * Update, so OnStart must run before Update: it sets the start time, both ends, the length and the
 * unit normal that every later step uses. Each update finds the current point between the ends,
 * pushed sideways by the bent path. It publishes the offset from the effect's position on the
 * transform stack only while the children update, and applies the same offset as a world
 * translation while they draw. The first update past the end clones the finish effect into the
 * global effect list.
 */
#include "vyr/effects/FlyEffect.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Random.h"
#include "vyr/core/XmlAttribute.h"
#include "vyr/effects/EffectFactory.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/effects/TransformStack.h"
#include "vyr/render/Render.h"

#include <cmath>
#include <limits>
#include <tinyxml.h>

namespace effects
{

namespace
{

// The point of "<prefix>x" and "<prefix>y", when the x is given.
bool ReadEnd(const TiXmlElement* element, const std::string& prefix, math::Point& point)
{
    // Without the x attribute the point is left as it was and false is returned, so a lone y is
    // ignored; the constructor keeps the result for "from_" only.
    if (!element->Attribute(prefix + "x"))
    {
        return false;
    }
    // Reset first, so a missing y takes the default point's y and not the old one.
    point = math::Point();
    core::ReadFloat(element, (prefix + "x").c_str(), point.x);
    core::ReadFloat(element, (prefix + "y").c_str(), point.y);
    return true;
}

void PublishTranslation(const math::Point& offset)
{
    // Pure translation with white colour; Update publishes the offset before the children update
    // and a zero offset after, so emitters below see the offset only during that call.
    TransformStack::Instance()->CopyState(
        {math::Matrix::Translation(offset.x, offset.y, 0.0f), math::Color(1, 1, 1, 1)});
}

} // namespace

FlyEffect::FlyEffect(const TiXmlElement* element)
    : Effect(element), m_render(render::Render::Instance()->GetImplementation()),
      m_from(GetPosition()), m_to(GetPosition())
{
    core::ReadFloat(element, "speed", m_speed);
    core::ReadFloat(element, "disp", m_disp);
    core::ReadFloat(element, "rf", m_randomDisp);
    core::ReadFloat(element, "spoint", m_spoint);
    ReadEnd(element, "to_", m_to);
    m_fromGiven = ReadEnd(element, "from_", m_from);
    if (const TiXmlElement* finish = element->FirstChildElement("finish_effect"))
    {
        // Copies made with the default copy constructor hold this same pointer, so every copy
        // clones one shared finish effect.
        m_finishEffect = core::ptr<Effect>(new Effect(finish));
    }
}

core::ptr<Effect> FlyEffect::Clone() const
{
    auto* copy = new FlyEffect(*this);
    // The copied object still lists the prototype's children; dropping them first lets the copy
    // get clones of its own.
    copy->DropChildren();
    CloneChildrenInto(*copy);
    return core::ptr<Effect>(copy);
}

core::ptr<Effect> FlyEffect::Clone(const std::string& text) const
{
    auto* copy = new FlyEffect(*this);
    copy->DropChildren();
    CloneChildrenInto(*copy, text);
    return core::ptr<Effect>(copy);
}

void FlyEffect::OnStart()
{
    // The effect's position then replaces the end the element did not set: with "from_" given it
    // becomes the destination, otherwise the origin.
    m_startTime = core::FrameTimer::Instance()->Now();
    (m_fromGiven ? m_to : m_from) = GetPosition();
    m_current = m_from;
    m_finished = false;
    // The normal is the direction turned by 90 degrees: from (0,0) to (3,4) gives length 5 and
    // normal (-0.8,0.6). A zero length skips the division.
    const math::Point d(m_to.x - m_from.x, m_to.y - m_from.y);
    m_length = std::sqrt(d.x * d.x + d.y * d.y);
    m_normal = math::Point(-d.y, d.x);
    if (m_length > 1e-8f)
    {
        m_normal = math::Point(m_normal.x / m_length, m_normal.y / m_length);
    }
    PlanPath();
    PlanDuration();
}

void FlyEffect::PlanPath()
{
    m_path.Clear();
    // The bend is drawn once per start, so each flight keeps one curve.
    const float bend = m_disp + core::Random::Instance()->Float(-m_randomDisp, m_randomDisp);
    // A bend point on an end of the flight would leave the curve undefined.
    if (std::isfinite(m_spoint) && m_spoint != 0.0f && m_spoint != 1.0f)
    {
        // The side offset is 0 at both ends and the bend at "spoint", as a fraction of the length.
        m_path.AddPoint(0.0f, 0.0f);
        m_path.AddPoint(m_spoint, bend);
        m_path.AddPoint(1.0f, 0.0f);
    }
    m_path.Build();
}

void FlyEffect::PlanDuration()
{
    // A speed of 0 or below, or one that makes no number, arrives at once.
    const float duration = m_length * 1000.0f / m_speed;
    // Negated comparisons also send a NaN duration, as from 0/0, to zero. A length of 400 at speed
    // 200 gives 2000 ms.
    if (!(m_speed > 0.0f) || !(duration >= 0.0f))
    {
        m_duration = 0;
        return;
    }
    // Infinity from a tiny speed and any duration at or above half the uint32 range are held at
    // that value, so the cast cannot overflow.
    constexpr auto longest = static_cast<float>(std::numeric_limits<std::uint32_t>::max() / 2);
    m_duration = duration < longest ? static_cast<std::uint32_t>(duration)
                                    : static_cast<std::uint32_t>(longest);
}

math::Point FlyEffect::Offset() const
{
    return {m_current.x - GetPosition().x, m_current.y - GetPosition().y};
}

void FlyEffect::Update(std::uint32_t now)
{
    // Unsigned subtraction keeps elapsed time right across a timer wrap.
    const std::uint32_t elapsed = now - m_startTime;
    // A flight of no duration is over at the first update after any time,
    // and at once when its speed made no sense.
    const bool instant = m_duration == 0;
    // With 2000 ms, 1000 ms elapsed gives t = 0.5; arrival needs t above 1, so an update at
    // exactly the duration is not yet the end.
    const float t = instant ? 1.0f : static_cast<float>(elapsed) / static_cast<float>(m_duration);
    const bool arrived = instant ? (elapsed > 0 || !(m_speed > 0.0f)) : t > 1.0f;

    m_current = math::Lerp(m_from, m_to, t);
    if (m_disp != 0.0f || m_randomDisp != 0.0f)
    {
        // The side offset scales with the length: at t = spoint, a bend of 0.2 over 500 gives 100.
        const float side = m_path.Evaluate(t) * m_length;
        m_current = math::Point(m_current.x + m_normal.x * side, m_current.y + m_normal.y * side);
    }
    PublishTranslation(Offset());
    Effect::Update(now);
    PublishTranslation(math::Point());

    // m_finished makes the finish effect start once and ends IsRunning.
    if (arrived && !m_finished)
    {
        if (m_finishEffect)
        {
            const core::ptr<Effect> finish = m_finishEffect->Clone();
            finish->SetPosition(m_to);
            EffectManager::Instance()->GetList().Add(finish);
        }
        m_finished = true;
    }
}

void FlyEffect::Draw()
{
    if (!m_render)
    {
        return;
    }
    const math::Point offset = Offset();
    // Push and pop confine the translation to the children's draw.
    m_render->PushWorld();
    m_render->MultiplyWorld(math::Matrix::Translation(offset.x, offset.y, 0.0f));
    Effect::Draw();
    m_render->PopWorld();
}

Effect* FlyEffect::Create(const TiXmlElement* element)
{
    return new FlyEffect(element);
}

void FlyEffect::Register()
{
    EffectFactory::Instance()->Register("fly", &FlyEffect::Create);
}

} // namespace effects
