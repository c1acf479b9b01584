#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/gui/animation/AffineAnimation.h"
#include "vyr/gui/animation/FrameAnimation.h"
#include "vyr/math/Rect.h"

#include <cstdint>
#include <string>

class TiXmlElement;

namespace effects
{
class Effect;
}

namespace game
{

// One named animation of a sprite: frames, an optional keyframed transform
// and colour over them, and optional effects drawn under and over the frame.
class SpriteAnimation
{
public:
    // Reads "name", "default", the frames ("loop", "frame" children) and the
    // children "affine", "under_effect" and "over_effect"; the effects start
    // at once.
    explicit SpriteAnimation(const TiXmlElement* element);
    ~SpriteAnimation();

    // Own frames and cloned (unstarted) effects; the transform is shared.
    core::ptr<SpriteAnimation> Clone() const;

    // The transform's loop flag when there is one, else the frames'.
    bool IsLooping() const;
    // The longer of the transform and the frames.
    std::uint32_t GetLength() const;

    // Draws the animation `time` ms after its start into the rectangle, the
    // transform acting about its centre. The effects are updated here.
    void Draw(const math::Rect& rect, std::uint32_t time) const;

    const std::string& GetName() const { return m_name; }
    bool IsDefault() const { return m_isDefault; }
    const gui::FrameAnimation& GetFrames() const { return m_frames; }
    const core::ptr<gui::AffineAnimation>& GetAffine() const { return m_affine; }
    const core::ptr<effects::Effect>& GetUnderEffect() const { return m_underEffect; }
    const core::ptr<effects::Effect>& GetOverEffect() const { return m_overEffect; }
    void HideEffects(bool hide) { m_effectsHidden = hide; }

private:
    SpriteAnimation(const SpriteAnimation&) = default;
    SpriteAnimation& operator=(const SpriteAnimation&) = delete;

    void DrawEffect(const core::ptr<effects::Effect>& effect, const math::Point& centre) const;
    void DrawFrame(const math::Rect& rect, std::uint32_t time, const math::Point& centre) const;

    std::string m_name;
    gui::FrameAnimation m_frames;
    core::ptr<gui::AffineAnimation> m_affine;
    bool m_isDefault = false;
    core::ptr<effects::Effect> m_underEffect;
    core::ptr<effects::Effect> m_overEffect;
    bool m_effectsHidden = false;
};

} // namespace game
