/*
 * Builds one sprite animation from XML and draws it: first the under effect, then the frame for
 * the elapsed time, then the over effect, all placed at the rectangle's centre. The frames are
 * held by value and the optional affine transform through a shared pointer. Clone copies every
 * member and then replaces both effects with clones, so each copy's effects run on their own. When
 * a transform exists, it decides whether the animation loops, while the length is the longer of
 * the transform's and the frames'.
 */
#include "vyr/game/SpriteAnimation.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Text.h"
#include "vyr/effects/Effect.h"
#include "vyr/render/Render.h"

#include <algorithm>
#include <tinyxml.h>

namespace game
{

namespace
{

core::ptr<effects::Effect> ReadEffect(const TiXmlElement* element, const char* name)
{
    // Only the first child with that tag is read. Its absence gives an empty pointer, which
    // CloneOf and DrawEffect both skip.
    const TiXmlElement* child = element->FirstChildElement(name);
    if (!child)
    {
        return {};
    }
    core::ptr<effects::Effect> effect(new effects::Effect(child));
    effect->Start(false);
    return effect;
}

core::ptr<effects::Effect> CloneOf(const core::ptr<effects::Effect>& effect)
{
    return effect ? effect->Clone() : core::ptr<effects::Effect>();
}

math::Matrix Translation(float x, float y)
{
    return math::Matrix::Translation(x, y, 0.0f);
}

} // namespace

SpriteAnimation::SpriteAnimation(const TiXmlElement* element) : m_frames(element)
{
    if (const char* name = element->Attribute("name"))
    {
        m_name = name;
    }
    if (const char* isDefault = element->Attribute("default"))
    {
        m_isDefault = core::ParseBool(isDefault);
    }
    if (const TiXmlElement* affine = element->FirstChildElement("affine"))
    {
        m_affine = core::ptr<gui::AffineAnimation>(new gui::AffineAnimation(affine));
    }
    m_underEffect = ReadEffect(element, "under_effect");
    m_overEffect = ReadEffect(element, "over_effect");
}

SpriteAnimation::~SpriteAnimation() = default;

core::ptr<SpriteAnimation> SpriteAnimation::Clone() const
{
    // The private copy constructor copies the frames and the hidden flag and shares m_affine and
    // the effect pointers; the effect pointers are replaced just below.
    core::ptr<SpriteAnimation> copy(new SpriteAnimation(*this));
    copy->m_underEffect = CloneOf(m_underEffect);
    copy->m_overEffect = CloneOf(m_overEffect);
    return copy;
}

bool SpriteAnimation::IsLooping() const
{
    // For example, a looping frame set under a non-looping transform does not loop.
    return m_affine ? m_affine->IsLooping() : m_frames.IsLooping();
}

std::uint32_t SpriteAnimation::GetLength() const
{
    const std::uint32_t affineLength = m_affine ? m_affine->GetLength() : 0;
    // For example, a transform of 800 and frames totalling 500 give a length of 800.
    return std::max(affineLength, m_frames.GetTotal());
}

void SpriteAnimation::Draw(const math::Rect& rect, std::uint32_t time) const
{
    const math::Point centre((rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f);
    DrawEffect(m_underEffect, centre);
    DrawFrame(rect, time, centre);
    DrawEffect(m_overEffect, centre);
}

void SpriteAnimation::DrawEffect(const core::ptr<effects::Effect>& effect,
                                 const math::Point& centre) const
{
    // Hidden effects are neither updated nor drawn, so they do not advance while hidden.
    if (!effect || m_effectsHidden)
    {
        return;
    }
    effect->SetPosition(centre);
    // Effects follow the frame clock rather than `time`, so the sprite's start and phase do not
    // shift them.
    effect->Update(core::FrameTimer::Instance()->Now());
    effect->Draw();
}

void SpriteAnimation::DrawFrame(const math::Rect& rect, std::uint32_t time,
                                const math::Point& centre) const
{
    render::IRender* renderer = render::Render::Instance()->GetImplementation();
    const gui::FrameAnimation::Frame* frame = m_frames.FrameAt(time);
    // With no renderer or no frame for this time, nothing is drawn; the under effect has already
    // been drawn.
    if (!renderer || !frame)
    {
        return;
    }
    if (!m_affine)
    {
        renderer->DrawTile(rect, frame->tile);
        return;
    }
    gui::AffineAnimation::State state;
    m_affine->Evaluate(time, state);
    renderer->PushWorld();
    // Placing state.matrix between the two opposite translations makes it act about the centre
    // instead of the origin.
    renderer->MultiplyWorld(Translation(centre.x, centre.y));
    renderer->MultiplyWorld(state.matrix);
    renderer->MultiplyWorld(Translation(-centre.x, -centre.y));
    // World and colour are pushed and popped in nested order, so the transform and tint apply only
    // to this tile.
    renderer->PushColor();
    renderer->MultiplyColor(state.color);
    renderer->DrawTile(rect, frame->tile);
    renderer->PopColor();
    renderer->PopWorld();
}

} // namespace game
