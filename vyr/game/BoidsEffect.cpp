/*
 * Simulates a flock of sprites. On each Update every boid's velocity gets cohesion, separation and
 * alignment terms from the neighbours it sees, plus a bound push and a push away from the mouse.
 * That velocity is then held between the minimum and maximum speed and moved over the time since
 * the last update. The constructor reads the settings and places every boid at the effect's
 * position with a random velocity. OnStart sets the time baseline, so the first step measures from
 * the start. Draw sets the configured texture filter, draws each boid rotated to face its flight,
 * and restores the previous filter.
 */
#include "vyr/game/BoidsEffect.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Random.h"
#include "vyr/core/Text.h"
#include "vyr/core/XmlAttribute.h"
#include "vyr/effects/EffectFactory.h"
#include "vyr/game/Sprite.h"
#include "vyr/input/Mouse.h"
#include "vyr/render/Render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tinyxml.h>

namespace effects
{

namespace
{

constexpr float Pi = std::numbers::pi_v<float>;

// The vector divided by its length, when that is not almost 0.
math::Point Unit(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    // A zero vector comes back unchanged, so a boid at rest has no heading and sees no neighbours.
    return length > 1e-8f ? math::Point(x / length, y / length) : math::Point(x, y);
}

float SquaredDistance(float dx, float dy)
{
    return dx * dx + dy * dy;
}

// The direction angle of the heading plus half a turn, from 0 to 2 pi.
float Heading(const math::Point& u)
{
    if (u.x > 0.0f)
    {
        // For (1, 0) this gives pi/2 + acos(0) = pi, and for (0, -1) the other branch gives
        // acos(0) = pi/2; each is the direction angle plus pi.
        return u.y > 0.0f ? Pi + std::acos(u.x) : Pi / 2.0f + std::acos(-u.y);
    }
    return u.y > 0.0f ? 3.0f * Pi / 2.0f + std::acos(u.y) : std::acos(-u.x);
}

} // namespace

BoidsEffect::BoidsEffect(const TiXmlElement* element)
    : Effect(element), m_render(render::Render::Instance()->GetImplementation())
{
    if (const char* fileName = element->Attribute("filename"))
    {
        m_sprite = core::ptr<game::Sprite>(new game::Sprite(fileName));
    }
    ReadSettings(element);
    std::uint32_t count = 5;
    if (const char* text = element->Attribute("count"))
    {
        // Capped at MaxBoids, since each step weighs every boid against every other.
        count = std::min(core::ToUInt(text), MaxBoids);
    }
    core::Random* random = core::Random::Instance();
    for (std::uint32_t index = 0; index < count; ++index)
    {
        Boid boid;
        // The index is how the neighbour passes skip the boid itself; it is unique because it
        // comes from this loop.
        boid.index = static_cast<int>(index);
        boid.x = GetPosition().x;
        boid.y = GetPosition().y;
        boid.vy = random->Float(-20.0f, 20.0f);
        boid.vx = random->Float(-50.0f, 50.0f);
        if (m_sprite)
        {
            // Each boid gets its own sprite from the loaded one, since each is moved to its own
            // position before drawing.
            boid.sprite = m_sprite->Clone();
        }
        m_boids.push_back(boid);
    }
}

BoidsEffect::~BoidsEffect() = default;

void BoidsEffect::ReadSettings(const TiXmlElement* element)
{
    if (const char* filtering = element->Attribute("filtering"))
    {
        const std::string name = filtering;
        // Any other name gives 2, the same as "linear".
        m_filtering = name == "point" ? 1 : name == "linear" ? 2 : name == "anisotropic" ? 3 : 2;
    }
    core::ReadFloat(element, "min_speed", m_minSpeed);
    core::ReadFloat(element, "max_speed", m_maxSpeed);
    core::ReadFloat(element, "min_distance", m_minDistance);
    core::ReadFloat(element, "vis_distance", m_visDistance);
    core::ReadFloat(element, "cohesion_k", m_cohesionK);
    core::ReadFloat(element, "separation_k", m_separationK);
    core::ReadFloat(element, "alignment_k", m_alignmentK);
    core::ReadFloat(element, "from_mouse_k", m_fromMouseK);
    if (const TiXmlElement* bound = element->FirstChildElement("bound"))
    {
        m_bound = math::Rect(bound);
    }
}

core::ptr<Effect> BoidsEffect::Clone() const
{
    return core::ptr<Effect>(new BoidsEffect(*this));
}

void BoidsEffect::OnStart()
{
    // Without this the first step would measure from 0 and throw the flock far away.
    m_lastTime = core::FrameTimer::Instance()->Now();
}

void BoidsEffect::Update(std::uint32_t now)
{
    Step(now);
    // Set only after the step, since Step takes its time difference from the previous value.
    m_lastTime = now;
}

bool BoidsEffect::Sees(const Boid& boid, const Boid& other, float radius) const
{
    const float dx = other.x - boid.x;
    const float dy = other.y - boid.y;
    const math::Point heading = Unit(boid.vx, boid.vy);
    const math::Point towards = Unit(dx, dy);
    // Only boids ahead of the heading (positive dot product) and within the radius count;
    // distances are compared squared to avoid a square root.
    return heading.x * towards.x + heading.y * towards.y > 0.0f &&
           SquaredDistance(dx, dy) <= radius * radius;
}

math::Point BoidsEffect::Cohesion(const Boid& boid) const
{
    float x = 0.0f;
    float y = 0.0f;
    int seen = 0;
    for (const Boid& other : m_boids)
    {
        if (other.index != boid.index && Sees(boid, other, m_visDistance))
        {
            x += other.x;
            y += other.y;
            ++seen;
        }
    }
    if (seen == 0)
    {
        return {};
    }
    // The result is 1% of the way to the neighbours' centre: a boid at (0, 0) whose neighbours
    // average (100, 50) gets (1, 0.5), before cohesion_k.
    return {(x / static_cast<float>(seen) - boid.x) * 0.01f,
            (y / static_cast<float>(seen) - boid.y) * 0.01f};
}

math::Point BoidsEffect::Separation(const Boid& boid) const
{
    math::Point push;
    for (const Boid& other : m_boids)
    {
        if (other.index != boid.index &&
            SquaredDistance(boid.x - other.x, boid.y - other.y) < m_minDistance * m_minDistance &&
            Sees(boid, other, m_visDistance))
        {
            // Each close neighbour adds its own offset, unscaled, so one 4 units away pushes by 4
            // and one 8 away by 8.
            push.x += boid.x - other.x;
            push.y += boid.y - other.y;
        }
    }
    return push;
}

math::Point BoidsEffect::Alignment(const Boid& boid) const
{
    float vx = 0.0f;
    float vy = 0.0f;
    int seen = 0;
    for (const Boid& other : m_boids)
    {
        if (other.index != boid.index && Sees(boid, other, m_visDistance))
        {
            vx += other.vx;
            vy += other.vy;
            ++seen;
        }
    }
    if (seen == 0)
    {
        return {};
    }
    // Steers one eighth of the way from the boid's velocity towards its neighbours' mean velocity.
    return {(vx / static_cast<float>(seen) - boid.vx) * 0.125f,
            (vy / static_cast<float>(seen) - boid.vy) * 0.125f};
}

math::Point BoidsEffect::BoundForce(const Boid& boid) const
{
    const auto axis = [](float value, float low, float high) {
        // A fixed 50 per step, added to the velocity without dt or a weight, while the boid is
        // outside the bound on that axis.
        return value < low ? 50.0f : value > high ? -50.0f : 0.0f;
    };
    return {axis(boid.x, m_bound.left, m_bound.right), axis(boid.y, m_bound.top, m_bound.bottom)};
}

math::Point BoidsEffect::MouseForce(const Boid& boid, const math::Point& mouse) const
{
    const float dx = boid.x - mouse.x;
    const float dy = boid.y - mouse.y;
    if (SquaredDistance(dx, dy) < m_visDistance * m_visDistance)
    {
        // The offset away from the pointer grows with distance inside the visibility range;
        // from_mouse_k is 0 by default, which cancels it.
        return {dx, dy};
    }
    return {};
}

void BoidsEffect::Step(std::uint32_t now)
{
    // Milliseconds to seconds: 16 ms gives 0.016.
    const float dt = static_cast<float>(now - m_lastTime) / 1000.0f;
    // Boids change in place, so a boid later in the list already sees the new positions and
    // velocities of the ones before it in this step.
    for (Boid& boid : m_boids)
    {
        const auto [mouseX, mouseY] = input::Mouse::Instance()->GetPosition();
        const math::Point cohesion = Cohesion(boid);
        const math::Point separation = Separation(boid);
        const math::Point alignment = Alignment(boid);
        const math::Point bound = BoundForce(boid);
        const math::Point mouse = MouseForce(boid, math::Point(mouseX, mouseY));
        float vx = boid.vx + cohesion.x * m_cohesionK + separation.x * m_separationK +
                   alignment.x * m_alignmentK + bound.x + mouse.x * m_fromMouseK;
        float vy = boid.vy + cohesion.y * m_cohesionK + separation.y * m_separationK +
                   alignment.y * m_alignmentK + bound.y + mouse.y * m_fromMouseK;
        const float speedSquared = vx * vx + vy * vy;
        if (speedSquared > m_maxSpeed * m_maxSpeed)
        {
            // With a maximum of 500 and a velocity of (600, 800), the speed is 1000, the scale
            // 0.5, and the result (300, 400).
            const float scale = m_maxSpeed / std::sqrt(speedSquared);
            vx *= scale;
            vy *= scale;
        }
        else if (speedSquared < m_minSpeed * m_minSpeed)
        {
            // A slow boid only speeds up by 10% per step instead of jumping to the minimum; a boid
            // at rest stays at rest.
            vx *= 1.1f;
            vy *= 1.1f;
        }
        boid.vx = vx;
        boid.vy = vy;
        boid.x += vx * dt;
        boid.y += vy * dt;
    }
}

void BoidsEffect::DrawBoid(const Boid& boid) const
{
    boid.sprite->MoveTo(boid.x, boid.y);
    m_render->PushWorld();
    const float heading = Heading(Unit(boid.vx, boid.vy));
    math::Matrix turn = math::Matrix::Translation(boid.x, boid.y, 0.0f);
    turn = math::Matrix::Multiply(turn, math::Matrix::Rotation(heading, 0.0f, 0.0f, 1.0f));
    // Translate, rotate about z, translate back: the sprite turns about the boid's own position
    // instead of the world origin.
    turn = math::Matrix::Multiply(turn, math::Matrix::Translation(-boid.x, -boid.y, 0.0f));
    m_render->MultiplyWorld(turn);
    boid.sprite->Draw();
    m_render->PopWorld();
}

void BoidsEffect::Draw()
{
    if (!m_render)
    {
        return;
    }
    const int filter = m_render->GetFilter();
    // The caller's filter is saved and restored after the flock is drawn.
    m_render->SetFilter(m_filtering);
    for (const Boid& boid : m_boids)
    {
        // Without a "filename" no boid has a sprite, and DrawBoid would dereference a null one.
        if (boid.sprite)
        {
            DrawBoid(boid);
        }
    }
    m_render->SetFilter(filter);
}

Effect* BoidsEffect::Create(const TiXmlElement* element)
{
    return new BoidsEffect(element);
}

void BoidsEffect::Register()
{
    EffectFactory::Instance()->Register("boids", &BoidsEffect::Create);
}

} // namespace effects
