#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/effects/Effect.h"
#include "vyr/math/Point.h"
#include "vyr/math/Rect.h"

#include <cstdint>
#include <vector>

class TiXmlElement;

namespace game
{
class Sprite;
}

namespace render
{
class IRender;
}

namespace effects
{

// A flock of sprites (tag "boids") flying by cohesion, separation and
// alignment inside a bound, between a minimum and a maximum speed, fleeing
// the mouse pointer; each turned to face its flight. It runs until stopped;
// its children are neither updated nor drawn.
class BoidsEffect : public Effect
{
public:
    // The largest flock, whatever count the file gives: every step weighs
    // each boid against every other.
    static constexpr std::uint32_t MaxBoids = 1000;

    struct Boid
    {
        int index = 0;
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        core::ptr<game::Sprite> sprite;
    };

    // "filename", "filtering", "count" (5 when absent), the speeds,
    // distances and weights, and the child "bound"; the flock starts at the
    // position read from "x" and "y".
    explicit BoidsEffect(const TiXmlElement* element);
    ~BoidsEffect() override;

    // Copies the flock; each copied boid shares its boid's sprite.
    core::ptr<Effect> Clone() const override;
    using Effect::Clone;
    using Effect::Update;
    void Update(std::uint32_t now) override;
    void Draw() override;
    bool IsRunning() const override { return IsStarted(); }

    // Moves the flock by the time since the last step.
    void Step(std::uint32_t now);

    std::vector<Boid>& GetBoids() { return m_boids; }

    static Effect* Create(const TiXmlElement* element);
    static void Register();

protected:
    void OnStart() override;

private:
    BoidsEffect(const BoidsEffect&) = default;

    void ReadSettings(const TiXmlElement* element);
    math::Point Cohesion(const Boid& boid) const;
    math::Point Separation(const Boid& boid) const;
    math::Point Alignment(const Boid& boid) const;
    math::Point BoundForce(const Boid& boid) const;
    math::Point MouseForce(const Boid& boid, const math::Point& mouse) const;
    bool Sees(const Boid& boid, const Boid& other, float radius) const;
    void DrawBoid(const Boid& boid) const;

    render::IRender* m_render;
    core::ptr<game::Sprite> m_sprite;
    std::vector<Boid> m_boids;
    std::uint32_t m_lastTime = 0;
    float m_maxSpeed = 500.0f;
    float m_minSpeed = 100.0f;
    float m_cohesionK = 1.0f;
    float m_separationK = 1.0f;
    float m_alignmentK = 1.0f;
    float m_fromMouseK = 0.0f;
    float m_minDistance = 10.0f;
    float m_visDistance = 100.0f;
    math::Rect m_bound{-50.0f, -50.0f, 850.0f, 650.0f};
    int m_filtering = 2;
};

} // namespace effects
