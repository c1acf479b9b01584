/*
 * Wraps a game::Sprite as an effect that the effect factory builds from the tag "sprite". Update
 * and Draw forward to the sprite, which is moved to the effect's position before each draw. Clone
 * copies only the pointer, so clones share one sprite together with its clock and animation.
 */
#include "vyr/game/SpriteEffect.h"

#include "vyr/effects/EffectFactory.h"
#include "vyr/game/Sprite.h"

#include <tinyxml.h>

namespace effects
{

SpriteEffect::SpriteEffect(const TiXmlElement* element) : Effect(element)
{
    if (const char* fileName = element->Attribute("filename"))
    {
        m_sprite = core::ptr<game::Sprite>(new game::Sprite(fileName));
    }
}

SpriteEffect::~SpriteEffect() = default;

core::ptr<Effect> SpriteEffect::Clone() const
{
    return core::ptr<Effect>(new SpriteEffect(*this));
}

void SpriteEffect::Update(std::uint32_t now)
{
    if (m_sprite)
    {
        m_sprite->Update(now);
    }
}

void SpriteEffect::Draw()
{
    if (m_sprite)
    {
        m_sprite->MoveTo(GetPosition());
        m_sprite->Draw();
    }
}

Effect* SpriteEffect::Create(const TiXmlElement* element)
{
    return new SpriteEffect(element);
}

void SpriteEffect::Register()
{
    EffectFactory::Instance()->Register("sprite", &SpriteEffect::Create);
}

} // namespace effects
