#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/gui/DrawableWindow.h"

#include <cstdint>

class TiXmlElement;

namespace effects
{
class Effect;
}

namespace gui
{

// Plays an effect tree written inline in a screen file (tag "effect"): the
// element is also the effect's, whose children are the effect elements. The
// effect starts, sounds included, when the window is built, stands at the
// centre of the window's rectangle as built, advances while the window is
// visible and is drawn while the renderer's level of detail lies in the
// window's "lod".."max_lod", without the window's clip, transform or alpha.
// Its update replaces the window's: no "on_update", no children.
class EffectHolder : public DrawableWindow
{
public:
    explicit EffectHolder(const TiXmlElement* element);
    ~EffectHolder() override;

    void Update() override;
    void Draw() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    core::ptr<effects::Effect> m_effect;
    std::uint32_t m_lod = 0;
    std::uint32_t m_maxLod = 10;
};

} // namespace gui
