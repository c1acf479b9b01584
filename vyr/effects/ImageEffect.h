#pragma once

#include "vyr/effects/Effect.h"
#include "vyr/math/Rect.h"
#include "vyr/render/Tile.h"

class TiXmlElement;

namespace effects
{

// One tile centred on the effect's position (tag "image"), tinted with the
// colour of the transform stack. It runs until stopped; its children are not
// drawn.
class ImageEffect : public Effect
{
public:
    // The tile ("texture", "color", child "rect") and the size from the
    // element's rectangle attributes.
    explicit ImageEffect(const TiXmlElement* element);

    core::ptr<Effect> Clone() const override;
    using Effect::Clone;
    using Effect::Update;
    void Update(std::uint32_t) override {}
    void Draw() override;
    bool IsRunning() const override { return IsStarted(); }

    static Effect* Create(const TiXmlElement* element);
    static void Register();

private:
    ImageEffect(const ImageEffect&) = default;

    render::Tile m_tile;
    math::Rect m_rect;
    float m_halfWidth;
    float m_halfHeight;
};

} // namespace effects
