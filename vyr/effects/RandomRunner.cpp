/*
 * Starts clones of one prototype group at offsets from its own position, stepping through the
 * offsets in order from a randomly chosen one and wrapping at the end. OnStart only restarts the
 * schedule and picks the first offset; no batch is spawned until a full period has passed. Each
 * due tick in Update spawns a batch and then counts the tick, which decides whether the effect
 * stays started. It keeps running while it loops, is started, or has copies alive.
 */
#include "vyr/effects/RandomRunner.h"

#include "vyr/core/Random.h"
#include "vyr/effects/EffectFactory.h"

#include <tinyxml.h>

namespace effects
{

RandomRunner::RandomRunner(const TiXmlElement* element) : Effect(element), m_schedule(element)
{
    if (const TiXmlElement* points = element->FirstChildElement("points"))
    {
        for (const TiXmlElement* point = points->FirstChildElement(); point;
             point = point->NextSiblingElement())
        {
            // Each child becomes one offset, read through math::Point's element constructor.
            m_points.emplace_back(point);
        }
    }
    if (const TiXmlElement* running = element->FirstChildElement("running_effect"))
    {
        // Always a base Effect built straight from the element, not made through the factory.
        m_runningEffect = core::ptr<Effect>(new Effect(running));
    }
}

core::ptr<Effect> RandomRunner::Clone() const
{
    auto* copy = new RandomRunner(*this);
    copy->DropChildren();
    return core::ptr<Effect>(copy);
}

void RandomRunner::OnStart()
{
    m_schedule.Restart();
    const int last = static_cast<int>(m_points.size()) - 1;
    // std::max keeps the bound at 0 when there are no points; Spawn then returns before the index
    // is used. With 4 points the start is chosen from 0 to 3.
    m_nextPoint = static_cast<std::size_t>(core::Random::Instance()->Int(0, std::max(last, 0)));
}

void RandomRunner::Spawn()
{
    // Nothing to place without a point or an effect.
    if (m_points.empty() || !m_runningEffect)
    {
        return;
    }
    for (std::uint32_t index = 0; index < m_schedule.Count(); ++index)
    {
        const core::ptr<Effect> copy = m_runningEffect->Clone();
        const math::Point& offset = m_points[m_nextPoint];
        copy->SetPosition(math::Point(GetPosition().x + offset.x, GetPosition().y + offset.y));
        // Wraps around the list: with 3 points, a start of 2 and "count" 4, the copies go to
        // offsets 2, 0, 1, 2.
        m_nextPoint = (m_nextPoint + 1) % m_points.size();
        copy->Start(false);
        AddChild(copy);
    }
}

void RandomRunner::Update(std::uint32_t now)
{
    if (IsStarted() && m_schedule.IsDue())
    {
        Spawn();
        // Counted even when Spawn placed nothing, so an empty runner still stops after its ticks.
        SetStarted(m_schedule.CountTick());
    }
    Effect::Update(now);
}

bool RandomRunner::IsRunning() const
{
    return m_schedule.Loops() || IsStarted() || !GetChildren().empty();
}

Effect* RandomRunner::Create(const TiXmlElement* element)
{
    return new RandomRunner(element);
}

void RandomRunner::Register()
{
    EffectFactory::Instance()->Register("random_runner", &RandomRunner::Create);
}

} // namespace effects
