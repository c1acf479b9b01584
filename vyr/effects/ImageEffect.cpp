/*
 * Builds one tile and its rectangle from the element; each draw centres the rectangle on the
 * effect's position and draws the tile tinted with the transform stack's current colour.
 */
#include "vyr/effects/ImageEffect.h"

#include "vyr/effects/EffectFactory.h"
#include "vyr/effects/TransformStack.h"
#include "vyr/render/Render.h"

namespace effects
{

// The half size is taken once from the element's rectangle; draws only move the rectangle.
ImageEffect::ImageEffect(const TiXmlElement* element)
    : Effect(element), m_tile(element), m_rect(element), m_halfWidth(m_rect.Width() / 2.0f),
      m_halfHeight(m_rect.Height() / 2.0f)
{
}

core::ptr<Effect> ImageEffect::Clone() const
{
    return core::ptr<Effect>(new ImageEffect(*this));
}

void ImageEffect::Draw()
{
    render::IRender* renderer = render::Render::Instance()->GetImplementation();
    if (!renderer)
    {
        return;
    }
    // A 64 by 32 rectangle at (100,100) gets its corner at (68,84).
    m_rect.MoveTo(GetPosition().x - m_halfWidth, GetPosition().y - m_halfHeight);
    m_tile.SetColor(TransformStack::Instance()->GetColor());
    renderer->DrawTile(m_rect, m_tile);
}

Effect* ImageEffect::Create(const TiXmlElement* element)
{
    return new ImageEffect(element);
}

void ImageEffect::Register()
{
    EffectFactory::Instance()->Register("image", &ImageEffect::Create);
}

} // namespace effects
