#pragma once

#include "vyr/core/Context.h"
#include "vyr/core/Ptr.h"
#include "vyr/effects/EffectList.h"
#include "vyr/gui/DrawableWindow.h"
#include "vyr/render/Tile.h"

#include <cstdint>
#include <string>

class TiXmlElement;

namespace effects
{
class Effect;
}

namespace gui
{

// A bar (tag "progress") showing the bound context value, clamped to 0..1:
// a "back" tile over the whole bar, the "front" tile cut at the fill (its
// picture cropped, not squeezed) with a "shadow" over the filled part, and an
// "effect" riding the fill's moving edge in a list of the bar's own. A bar
// taller than wide fills from the bottom, any other from the left. With an
// "animation_time" above 2 ms a change eases there linearly. The front shows
// only while the value itself is above 0. The bar has no children: its
// update replaces the window's, so "on_update" never runs.
class Progress : public DrawableWindow, public core::Context::Link
{
public:
    // Unbound, without tiles or effect.
    Progress(const std::string& id, const math::Rect& rect);
    // The window, the link from "value_key", ReadXml, then the bound value.
    explicit Progress(const TiXmlElement* element);
    ~Progress() override;

    // The first "back", "front", "shadow" and "effect" children (an effect
    // from its "filename", else written inline), and "animation_time".
    void ReadXml(const TiXmlElement* element);

    void Update() override;
    void Draw() override;
    // The bound value changed.
    void OnChange() override;

    // The fraction shown, eased or not.
    float GetShown() const { return m_shown; }

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    void ReadEffect(const TiXmlElement* element);
    void Ease(std::uint32_t now);
    // Moves the front's edge, and its picture's, to the shown fraction.
    void ApplyFill();
    math::Point EdgePoint() const;

    bool m_vertical = false;
    core::ptr<render::Tile> m_back;
    core::ptr<render::Tile> m_front;
    core::ptr<render::Tile> m_shadow;
    math::Rect m_frontRect;
    math::Rect m_frontSource;
    math::Rect m_drawnSource;
    float m_animationTime = 1.0f;
    bool m_hasEffect = false;
    effects::EffectList m_effects;
    core::ptr<effects::Effect> m_effect;
    bool m_animating = false;
    float m_shown = 0.0f;
    float m_start = 0.0f;
    float m_target = 0.0f;
    std::uint32_t m_startTime = 0;
};

} // namespace gui
