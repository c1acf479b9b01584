#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/effects/Effect.h"

class TiXmlElement;

namespace game
{
class Sprite;
}

namespace effects
{

// Plays a sprite file at the effect's position (tag "sprite", attribute
// "filename"). Copies share the one sprite, so they show the same frame. It
// runs until stopped; its own children are neither updated nor drawn.
class SpriteEffect : public Effect
{
public:
    explicit SpriteEffect(const TiXmlElement* element);
    ~SpriteEffect() override;

    core::ptr<Effect> Clone() const override;
    using Effect::Clone;
    using Effect::Update;
    void Update(std::uint32_t now) override;
    void Draw() override;
    bool IsRunning() const override { return IsStarted(); }

    // Empty without "filename".
    const core::ptr<game::Sprite>& GetSprite() const { return m_sprite; }

    static Effect* Create(const TiXmlElement* element);
    static void Register();

private:
    SpriteEffect(const SpriteEffect&) = default;

    core::ptr<game::Sprite> m_sprite;
};

} // namespace effects
