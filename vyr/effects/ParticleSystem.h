#pragma once

#include "vyr/effects/Effect.h"
#include "vyr/math/Color.h"
#include "vyr/math/Rect.h"
#include "vyr/render/IVertexBuffer.h"
#include "vyr/render/Tile.h"

#include <cstdint>
#include <memory>
#include <vector>

class TiXmlElement;

namespace render
{
class IRender;
}

namespace effects
{

// One particle. Times are in units of 800 ms: velocities per unit,
// accelerations per unit squared; an energy of 2 lasts 1.6 s.
struct Particle
{
    float initialEnergy = 0.0f;
    float energy = 0.0f;
    float angle = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float ax = 0.0f;
    float ay = 0.0f;
    // Accelerations away from and around the system's position.
    float radial = 0.0f;
    float tangential = 0.0f;
    float spin = 0.0f;
};

// Moves, ages and draws particles (tag "particle_system") that its children,
// the emitters, give it; every particle is a turned quad whose size and
// colour slide from start to end values over its life, all drawn with one
// vertex buffer. It runs while it has particles or children.
class ParticleSystem : public Effect
{
public:
    // The most particles one system holds; further ones are not added.
    static constexpr std::size_t MaxParticles = 100000;

    // "start_color", "end_color", "start_size", "end_size", the tile
    // ("texture", child "rect") and the particle size from the element's
    // rectangle attributes.
    explicit ParticleSystem(const TiXmlElement* element);
    ~ParticleSystem() override;

    // Copies the live particles; the children are cloned.
    core::ptr<Effect> Clone() const override;
    using Effect::Clone;
    using Effect::Update;
    // Makes this system current, moves and ages the particles, drops the
    // dead ones, then updates the children.
    void Update(std::uint32_t now) override;
    // The particles only, not the children.
    void Draw() override;
    bool IsRunning() const override { return !m_particles.empty() || !GetChildren().empty(); }

    // A particle born without energy is spent at once and not added.
    void AddParticle(const Particle& particle);
    const std::vector<Particle>& GetParticles() const { return m_particles; }
    const render::IVertexBuffer* GetVertexBuffer() const { return m_vertexBuffer.get(); }

    // The system emitters give their particles to: the last one started or
    // updated, none once that is destroyed.
    static ParticleSystem* Current();
    static void SetCurrent(ParticleSystem* system);

    static Effect* Create(const TiXmlElement* element);
    static void Register();

protected:
    void OnStart() override { SetCurrent(this); }
    // Keeps the particle storage and the vertex buffer.
    bool Renew(const Effect& prototype) override;

private:
    ParticleSystem(const ParticleSystem& other);

    void CopySettings(const ParticleSystem& other);
    void Integrate(Particle& particle, float dt) const;
    void EnsureVertexBuffer();
    void BuildVertices();

    render::Tile m_tile;
    math::Rect m_size;
    std::uint32_t m_lastTime = 0;
    float m_timeUnit = 800.0f;
    float m_energyRate = 1.0f;
    std::vector<Particle> m_particles;
    math::Color m_startColor;
    math::Color m_endColor;
    float m_startSize = 1.0f;
    float m_endSize = 1.0f;
    std::unique_ptr<render::IVertexBuffer> m_vertexBuffer;
    unsigned m_spareParticles = 1;
    render::IRender* m_render;
};

} // namespace effects
