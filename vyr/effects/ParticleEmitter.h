#pragma once

#include "vyr/core/IntervalTimer.h"
#include "vyr/effects/Effect.h"
#include "vyr/math/Rect.h"

#include <cstdint>

class TiXmlElement;

namespace effects
{

// Gives particles to the current particle system (tags "particle_emitter"
// and "emitter"): one batch of "count", at the start or after "delay", or a
// batch every "period" ms. Every property of a particle is drawn from a
// range; the birth point follows the transform stack. It draws nothing and
// runs while started.
class ParticleEmitter : public Effect
{
public:
    // "count", "period" ("once" or milliseconds), "delay", "energy",
    // "energy_min", "energy_max" and the children "position", "speed",
    // "spin" and "acceleration".
    explicit ParticleEmitter(const TiXmlElement* element);

    core::ptr<Effect> Clone() const override;
    using Effect::Clone;
    using Effect::Update;
    void Update(std::uint32_t now) override;
    void Draw() override {}
    bool IsRunning() const override { return IsStarted(); }

    // Gives n particles to the current system; nothing without one.
    void Emit(std::uint32_t n);

    static Effect* Create(const TiXmlElement* element);
    static void Register();

protected:
    void OnStart() override;
    bool Renew(const Effect& prototype) override;

private:
    ParticleEmitter(const ParticleEmitter&) = default;
    ParticleEmitter& operator=(const ParticleEmitter&) = default;

    void ReadSpeed(const TiXmlElement* speed);
    void ReadAcceleration(const TiXmlElement* acceleration);
    bool PeriodIsDue(std::uint32_t now);

    std::uint32_t m_startTime = 0;
    math::Rect m_positionRange;
    float m_direction = 0.0f;
    float m_halfSpread;
    float m_speedMin = 100.0f;
    float m_speedMax = 100.0f;
    math::Rect m_accelerationRange;
    std::uint32_t m_count = 0;
    core::IntervalTimer m_periodTimer;
    bool m_once = true;
    float m_energyMin = 2.0f;
    float m_energyMax = 2.0f;
    float m_radialMin = 0.0f;
    float m_radialMax = 0.0f;
    float m_tangentialMin = 0.0f;
    float m_tangentialMax = 0.0f;
    float m_spinMin = 0.0f;
    float m_spinMax = 0.0f;
    std::uint32_t m_lastTime = 0;
    std::uint32_t m_delay = 0;
};

} // namespace effects
