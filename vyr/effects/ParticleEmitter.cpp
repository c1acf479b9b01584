/*
 * Turns an element's ranges into particles for whichever system ParticleSystem::Current() names,
 * so a system must be started or updated before its emitters act. A one-shot emitter without delay
 * emits in OnStart; with a delay, Update emits once the delay has passed; a periodic one emits a
 * batch each time its timer is due. A one-shot emitter stops itself after its batch, which ends
 * IsRunning. Emit draws every particle property at random within its range, and Renew copies every
 * setting from a prototype of the same kind so the pool can reuse the object.
 */
#include "vyr/effects/ParticleEmitter.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Random.h"
#include "vyr/core/Text.h"
#include "vyr/core/XmlAttribute.h"
#include "vyr/effects/EffectFactory.h"
#include "vyr/effects/ParticleSystem.h"
#include "vyr/effects/TransformStack.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <tinyxml.h>

namespace effects
{

namespace
{

constexpr float Pi = std::numbers::pi_v<float>;

// "<name>" and "<name>_min" set both ends; "<name>_max", read last, the upper.
void ReadRange(const TiXmlElement* element, const std::string& name, float& min, float& max)
{
    // The plain name and then "_min" set both ends, so "_min" overrides the plain one: energy="3"
    // energy_max="5" gives 3 to 5.
    for (const std::string& both : {name, name + "_min"})
    {
        core::ReadFloat(element, both.c_str(), min);
        core::ReadFloat(element, both.c_str(), max);
    }
    core::ReadFloat(element, (name + "_max").c_str(), max);
}

// The value cut towards zero, kept where an int holds it.
int Truncated(float value)
{
    // The negated comparison also catches NaN, which gives 0; values beyond half the int range,
    // such as 1e10, are held at INT_MAX / 2 or INT_MIN / 2.
    if (!(std::fabs(value) < static_cast<float>(INT_MAX / 2)))
    {
        return std::isnan(value) ? 0 : (value < 0 ? INT_MIN / 2 : INT_MAX / 2);
    }
    return static_cast<int>(value);
}

float RandomFloat(float min, float max)
{
    return core::Random::Instance()->Float(min, max);
}

} // namespace

// A half spread of pi, a full circle, holds unless a "speed" child sets one.
ParticleEmitter::ParticleEmitter(const TiXmlElement* element) : Effect(element), m_halfSpread(Pi)
{
    if (const TiXmlElement* position = element->FirstChildElement("position"))
    {
        m_positionRange = math::Rect(position);
    }
    if (const TiXmlElement* speed = element->FirstChildElement("speed"))
    {
        ReadSpeed(speed);
    }
    if (const TiXmlElement* spin = element->FirstChildElement("spin"))
    {
        core::ReadFloat(spin, "min", m_spinMin);
        core::ReadFloat(spin, "max", m_spinMax);
    }
    if (const TiXmlElement* acceleration = element->FirstChildElement("acceleration"))
    {
        ReadAcceleration(acceleration);
    }
    if (const char* count = element->Attribute("count"))
    {
        // A batch never exceeds MaxBatch.
        m_count = std::min(core::ToUInt(count), MaxBatch);
    }
    const char* period = element->Attribute("period");
    // No period or "once" keeps a single batch; any other text is read as milliseconds and makes
    // the emitter periodic.
    if (period && std::string(period) != "once")
    {
        m_once = false;
        m_periodTimer.period = core::ToUInt(period);
    }
    if (const char* delay = element->Attribute("delay"))
    {
        m_delay = core::ToUInt(delay);
    }
    ReadRange(element, "energy", m_energyMin, m_energyMax);
}

void ParticleEmitter::ReadSpeed(const TiXmlElement* speed)
{
    float direction = 0.0f;
    float spread = 360.0f;
    core::ReadFloat(speed, "direction", direction);
    core::ReadFloat(speed, "spread", spread);
    core::ReadFloat(speed, "min", m_speedMin);
    core::ReadFloat(speed, "max", m_speedMax);
    // Degrees to radians, with the spread halved: direction 90 and spread 60 give angles from 60
    // to 120 degrees.
    m_direction = direction * Pi / 180.0f;
    m_halfSpread = spread * Pi / 180.0f / 2.0f;
}

void ParticleEmitter::ReadAcceleration(const TiXmlElement* acceleration)
{
    m_accelerationRange = math::Rect(acceleration);
    ReadRange(acceleration, "radial", m_radialMin, m_radialMax);
    ReadRange(acceleration, "tangential", m_tangentialMin, m_tangentialMax);
}

core::ptr<Effect> ParticleEmitter::Clone() const
{
    auto* copy = new ParticleEmitter(*this);
    // The copied object still lists the prototype's children; dropping them first lets the copy
    // get clones of its own.
    copy->DropChildren();
    CloneChildrenInto(*copy);
    return core::ptr<Effect>(copy);
}

bool ParticleEmitter::Renew(const Effect& prototype)
{
    // SameKind gives null for another kind, and false then tells the caller this object was not
    // renewed.
    const ParticleEmitter* other = SameKind<ParticleEmitter>(prototype);
    if (other)
    {
        *this = *other;
    }
    return other != nullptr;
}

void ParticleEmitter::OnStart()
{
    // Restarts the period timer and records the time the delay counts from.
    m_periodTimer.start = core::TimeStamp();
    m_startTime = core::FrameTimer::Instance()->Now();
    // Stopping after the batch keeps Update from emitting it again.
    if (m_once && m_delay == 0)
    {
        Emit(m_count);
        SetStarted(false);
    }
}

bool ParticleEmitter::PeriodIsDue(std::uint32_t now)
{
    // The delay shifts the time the timer sees, and the signed difference orders times across a
    // wrap: with a timer start of 1000, delay 500 and now 1200, delayed is 700, the difference is
    // -300 and nothing is due.
    const std::uint32_t delayed = now - m_delay;
    // A delayed time before the timer's start is not due yet.
    if (static_cast<std::int32_t>(delayed - m_periodTimer.start.Time()) < 0)
    {
        return false;
    }
    return m_periodTimer.Check(delayed);
}

void ParticleEmitter::Update(std::uint32_t now)
{
    m_lastTime = now;
    if (!IsStarted())
    {
        return;
    }
    if (m_once)
    {
        // Unsigned elapsed time; the batch comes at the first update at or past the delay.
        if (now - m_startTime >= m_delay)
        {
            Emit(m_count);
            SetStarted(false);
        }
        return;
    }
    if (PeriodIsDue(now))
    {
        Emit(m_count);
    }
}

void ParticleEmitter::Emit(std::uint32_t n)
{
    ParticleSystem* system = ParticleSystem::Current();
    if (!system)
    {
        return;
    }
    core::Random* random = core::Random::Instance();
    for (std::uint32_t index = 0; index < n; ++index)
    {
        Particle particle;
        particle.radial = RandomFloat(m_radialMin, m_radialMax);
        particle.tangential = RandomFloat(m_tangentialMin, m_tangentialMax);
        particle.energy = RandomFloat(m_energyMin, m_energyMax);
        particle.initialEnergy = particle.energy;
        // The matrix is read for every particle.
        const math::Matrix& matrix = TransformStack::Instance()->GetMatrix();
        const float offsetY = RandomFloat(m_positionRange.top, m_positionRange.bottom);
        const float offsetX = RandomFloat(m_positionRange.left, m_positionRange.right);
        // The birth point is the effect's position plus a random point in the position rectangle
        // plus the point (1,1) run through the transform stack's matrix.
        const math::Point moved = math::Matrix::TransformPoint(matrix, math::Point(1.0f, 1.0f));
        particle.x = offsetX + moved.x + GetPosition().x;
        particle.y = offsetY + moved.y + GetPosition().y;
        particle.spin = RandomFloat(m_spinMin, m_spinMax);
        // The angle lies within the direction plus or minus the half spread; cos and sin scaled by
        // the speed give the velocity.
        const float angle = RandomFloat(m_direction - m_halfSpread, m_direction + m_halfSpread);
        const float speed = RandomFloat(m_speedMin, m_speedMax);
        particle.vx = std::cos(angle) * speed;
        particle.vy = std::sin(angle) * speed;
        // Accelerations are whole numbers drawn between the truncated rectangle ends: top -2.7 and
        // bottom 3.9 give a draw between -2 and 3.
        particle.ay = static_cast<float>(
            random->Int(Truncated(m_accelerationRange.top), Truncated(m_accelerationRange.bottom)));
        particle.ax = static_cast<float>(
            random->Int(Truncated(m_accelerationRange.left), Truncated(m_accelerationRange.right)));
        system->AddParticle(particle);
    }
}

Effect* ParticleEmitter::Create(const TiXmlElement* element)
{
    return new ParticleEmitter(element);
}

void ParticleEmitter::Register()
{
    // Both tags make the same effect.
    EffectFactory::Instance()->Register("particle_emitter", &ParticleEmitter::Create);
    EffectFactory::Instance()->Register("emitter", &ParticleEmitter::Create);
}

} // namespace effects
