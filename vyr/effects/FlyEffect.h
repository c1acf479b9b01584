#pragma once

#include "vyr/effects/Effect.h"
#include "vyr/math/Point.h"
#include "vyr/math/Spline.h"

#include <cstdint>

class TiXmlElement;

namespace render
{
class IRender;
}

namespace effects
{

// Carries its children at a constant speed from one point to another along
// a line bent sideways by a curve (tag "fly"), then starts its finish effect
// at the end point in the global effect list. The effect's position at the
// start replaces one end. It runs until it arrives, while it has children.
class FlyEffect : public Effect
{
public:
    // "speed", "disp", "rf", "spoint", "to_x"/"to_y", "from_x"/"from_y" and
    // the group "finish_effect".
    explicit FlyEffect(const TiXmlElement* element);

    // The copy shares the finish effect; its flight is planned when it starts.
    core::ptr<Effect> Clone() const override;
    core::ptr<Effect> Clone(const std::string& text) const override;
    using Effect::Update;
    void Update(std::uint32_t now) override;
    void Draw() override;
    bool IsRunning() const override { return !m_finished && !GetChildren().empty(); }

    // Where the flight is now.
    const math::Point& GetCurrent() const { return m_current; }
    std::uint32_t GetDuration() const { return m_duration; }

    static Effect* Create(const TiXmlElement* element);
    static void Register();

protected:
    void OnStart() override;

private:
    FlyEffect(const FlyEffect&) = default;

    void PlanPath();
    void PlanDuration();
    math::Point Offset() const;

    render::IRender* m_render;
    math::Point m_from;
    math::Point m_to;
    math::Point m_current;
    math::Point m_normal;
    math::Spline m_path;
    float m_randomDisp = 0.0f;
    float m_disp = 0.0f;
    float m_spoint = 0.3f;
    float m_speed = 200.0f;
    float m_length = 0.0f;
    bool m_fromGiven = false;
    core::ptr<Effect> m_finishEffect;
    bool m_finished = false;
    std::uint32_t m_startTime = 0;
    std::uint32_t m_duration = 0;
};

} // namespace effects
