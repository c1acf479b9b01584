/*
 * Moves, ages and draws the particles its emitters give it. A file-level pointer names the current
 * system: OnStart and each Update set it to this system, so emitters updated inside Effect::Update
 * give particles to it, and the destructor clears it. Update steps every particle by the time
 * since the last update in 800 ms units, drops the spent ones and then updates the children. Draw
 * writes six vertices per particle into one buffer and draws it in one call. Copies and renewed
 * objects take the settings and live particles, and their clock starts anew.
 */
#include "vyr/effects/ParticleSystem.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/XmlAttribute.h"
#include "vyr/effects/EffectFactory.h"
#include "vyr/render/Render.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

namespace effects
{

namespace
{

// Only one system is current at a time.
ParticleSystem* s_current = nullptr;

std::uint32_t Now()
{
    return core::FrameTimer::Instance()->Now();
}

void ReadColor(const TiXmlElement* element, const char* name, math::Color& color)
{
    if (const char* text = element->Attribute(name))
    {
        // The colour changes only when the attribute is present.
        color = math::Color(text);
    }
}

} // namespace

ParticleSystem::ParticleSystem(const TiXmlElement* element)
    : Effect(element), m_tile(element), m_size(element), m_lastTime(Now()),
      m_render(render::Render::Instance()->GetImplementation())
{
    ReadColor(element, "start_color", m_startColor);
    ReadColor(element, "end_color", m_endColor);
    core::ReadFloat(element, "start_size", m_startSize);
    core::ReadFloat(element, "end_size", m_endSize);
    if (const core::ptr<render::ITexture> texture = m_tile.GetTexture())
    {
        // The tile rectangle is mapped through the texture once here; BuildVertices then scales it
        // by the texture's U and V scale.
        m_tile.rect = texture->MapRect(m_tile.rect);
    }
    // With no particles yet, the buffer is sized for the spare room alone, 6 vertices at first.
    EnsureVertexBuffer();
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Effect(other), m_spareParticles(other.m_spareParticles), m_render(other.m_render)
{
    CopySettings(other);
    // The Effect copy lists the prototype's children; dropping them first lets the copy get clones
    // of its own.
    DropChildren();
    other.CloneChildrenInto(*this);
    EnsureVertexBuffer();
}

bool ParticleSystem::Renew(const Effect& prototype)
{
    const ParticleSystem* other = SameKind<ParticleSystem>(prototype);
    if (!other)
    {
        return false;
    }
    // The buffer is kept unless the renderer differs; then it is released and made by the
    // prototype's renderer.
    Effect::operator=(*other);
    CopySettings(*other);
    if (m_render != other->m_render)
    {
        m_vertexBuffer.reset();
        m_render = other->m_render;
    }
    EnsureVertexBuffer();
    return true;
}

// What a copy takes over from the system it copies; its clock starts now.
void ParticleSystem::CopySettings(const ParticleSystem& other)
{
    m_tile = other.m_tile;
    m_size = other.m_size;
    // The first dt after a copy counts from now, not from the prototype's last update.
    m_lastTime = Now();
    m_timeUnit = other.m_timeUnit;
    m_energyRate = other.m_energyRate;
    m_particles = other.m_particles;
    m_startColor = other.m_startColor;
    m_endColor = other.m_endColor;
    m_startSize = other.m_startSize;
    m_endSize = other.m_endSize;
}

ParticleSystem::~ParticleSystem()
{
    // Emitters then find no system instead of a destroyed one.
    if (s_current == this)
    {
        s_current = nullptr;
    }
}

core::ptr<Effect> ParticleSystem::Clone() const
{
    return core::ptr<Effect>(new ParticleSystem(*this));
}

ParticleSystem* ParticleSystem::Current()
{
    return s_current;
}

void ParticleSystem::SetCurrent(ParticleSystem* system)
{
    s_current = system;
}

void ParticleSystem::AddParticle(const Particle& particle)
{
    // Written so that an energy that is not a number counts as spent.
    if (m_particles.size() >= MaxParticles || !(particle.energy > 0.0f))
    {
        return;
    }
    m_particles.push_back(particle);
    // Each add may need a larger buffer.
    EnsureVertexBuffer();
}

void ParticleSystem::Integrate(Particle& particle, float dt) const
{
    // A dt of 1, 800 ms, at rate 1 drains one unit of energy.
    particle.energy -= dt * m_energyRate;
    particle.vx += dt * particle.ax;
    particle.vy += dt * particle.ay;
    particle.angle += dt * particle.spin;
    // The unit vector from the system's position to the particle; at that position it stays zero,
    // so radial and tangential do nothing there.
    float ux = particle.x - GetPosition().x;
    float uy = particle.y - GetPosition().y;
    const float length = std::sqrt(ux * ux + uy * uy);
    if (length > 1e-8f)
    {
        ux /= length;
        uy /= length;
    }
    // Radial acts along that vector, tangential along it turned by 90 degrees; velocity changes
    // before position.
    particle.vx += dt * (particle.radial * ux - particle.tangential * uy);
    particle.vy += dt * (particle.tangential * ux + particle.radial * uy);
    particle.x += dt * particle.vx;
    particle.y += dt * particle.vy;
}

void ParticleSystem::Update(std::uint32_t now)
{
    // Set first, so children updated below give particles here.
    SetCurrent(this);
    // 40 ms gives dt = 0.05.
    const float dt = static_cast<float>(now - m_lastTime) / m_timeUnit;
    for (Particle& particle : m_particles)
    {
        Integrate(particle, dt);
    }
    // Written so that an energy that is not a number counts as spent.
    std::erase_if(m_particles, [](const Particle& particle) { return !(particle.energy > 0.0f); });
    m_lastTime = now;
    Effect::Update(now);
}

void ParticleSystem::Draw()
{
    if (!m_render)
    {
        return;
    }
    // The colour comes from the vertices, so the renderer's colour is reset first.
    m_render->SetBlendMode(1);
    m_render->ResetColor();
    BuildVertices();
    if (m_vertexBuffer && m_vertexBuffer->GetCount() != 0)
    {
        m_render->DrawVertexBuffer(m_vertexBuffer.get(), m_tile.GetTexture().Get());
    }
}

void ParticleSystem::EnsureVertexBuffer()
{
    if (!m_render)
    {
        return;
    }
    // Two triangles, six vertices, per particle.
    const auto needed = static_cast<unsigned>(6 * m_particles.size());
    if (m_vertexBuffer && m_vertexBuffer->GetCapacity() >= needed)
    {
        return;
    }
    const bool regrowth = m_vertexBuffer != nullptr;
    m_vertexBuffer.reset();
    // Neither the spare room nor the buffer grows past what the most
    // particles a system holds need.
    const std::size_t room = std::min(m_particles.size() + m_spareParticles, MaxParticles);
    m_vertexBuffer = m_render->CreateVertexBuffer(static_cast<unsigned>(6 * room));
    if (regrowth)
    {
        m_spareParticles =
            static_cast<unsigned>(std::min<std::size_t>(2 * m_spareParticles, MaxParticles));
    }
}

void ParticleSystem::BuildVertices()
{
    if (!m_vertexBuffer)
    {
        return;
    }
    // The count is set before the empty check, so a system left empty draws nothing.
    m_vertexBuffer->SetCount(static_cast<unsigned>(6 * m_particles.size()));
    if (m_particles.empty())
    {
        return;
    }
    const render::ITexture* texture = m_tile.GetTexture().Get();
    const float su = texture ? texture->GetScaleU() : 1.0f;
    const float sv = texture ? texture->GetScaleV() : 1.0f;
    const float ul = m_tile.rect.left * su;
    const float vt = m_tile.rect.top * sv;
    const float ur = m_tile.rect.right * su;
    const float vb = m_tile.rect.bottom * sv;
    const float halfWidth = m_size.Width() / 2.0f;
    const float halfHeight = m_size.Height() / 2.0f;

    m_vertexBuffer->Lock();
    unsigned index = 0;
    for (const Particle& particle : m_particles)
    {
        // Life falls from 1 at birth to 0 when spent: energy 1 of 2 gives 0.5, the size halfway
        // from end to start.
        const float life = particle.energy / particle.initialEnergy;
        const float size = m_endSize + (m_startSize - m_endSize) * life;
        const math::Color color = math::Color::Lerp(m_endColor, m_startColor, life);
        // The corner turned by the particle's angle, then moved to it.
        const float cosine = std::cos(particle.angle);
        const float sine = std::sin(particle.angle);
        // Each corner is scaled by the half size and the particle's size, turned, then moved.
        const auto corner = [&](float x, float y)
        {
            x *= halfWidth * size;
            y *= halfHeight * size;
            return math::Vector3(x * cosine - y * sine + particle.x,
                                 x * sine + y * cosine + particle.y, 0.0f);
        };
        const math::Vector3 topLeft = corner(-1, -1);
        const math::Vector3 topRight = corner(1, -1);
        const math::Vector3 bottomRight = corner(1, 1);
        const math::Vector3 bottomLeft = corner(-1, 1);
        // Two triangles: top left, top right, bottom right, then bottom right, bottom left, top
        // left.
        m_vertexBuffer->SetVertex(index++, topLeft, ul, vt, color);
        m_vertexBuffer->SetVertex(index++, topRight, ur, vt, color);
        m_vertexBuffer->SetVertex(index++, bottomRight, ur, vb, color);
        m_vertexBuffer->SetVertex(index++, bottomRight, ur, vb, color);
        m_vertexBuffer->SetVertex(index++, bottomLeft, ul, vb, color);
        m_vertexBuffer->SetVertex(index++, topLeft, ul, vt, color);
    }
    m_vertexBuffer->Unlock();
}

Effect* ParticleSystem::Create(const TiXmlElement* element)
{
    return new ParticleSystem(element);
}

void ParticleSystem::Register()
{
    EffectFactory::Instance()->Register("particle_system", &ParticleSystem::Create);
}

} // namespace effects
