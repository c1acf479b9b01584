#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/gui/ClickableWindow.h"
#include "vyr/math/Point.h"
#include "vyr/render/TextMesh.h"
#include "vyr/render/Tile.h"

#include <array>
#include <cstdint>
#include <string>

class TiXmlElement;

namespace gui
{

// A push button (tag "button"): a tile for each click state, a disabled tile
// shown instead while the button is disabled, a shadow under everything,
// and a caption. A change of click state lays the new state's tile over the
// old one with an alpha growing over "switch1" ms (into normal) or "switch2"
// ms (into hover); pressing shows at once. The caption is a localization key
// shown only with a style that has a font; such a style also supplies the
// tiles, size, shadow and fade times it sets, and the caption's colours and
// offsets per state. The button draws none of its children.
class Button : public ClickableWindow
{
public:
    Button(const std::string& id, const math::Rect& rect);
    explicit Button(const TiXmlElement* element);

    // "default", "active", "pressed", "disabled", "shadow" (texture names; one
    // that cannot be loaded gives no tile), "switch1", "switch2" and "text",
    // then the style.
    void ReadXml(const TiXmlElement* element);

    void Draw() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

protected:
    // Starts a fade from the state about to be left.
    void OnStateChange() override;

private:
    using StateTiles = std::array<core::ptr<render::Tile>, 3>;

    void ApplyStyle();
    void CentreCaption();
    // The time a fade into the state takes.
    std::uint32_t FadeTime(std::int32_t state) const;
    // 1 when the fade into the current state is complete.
    float FadeFraction() const;
    void DrawTile(const core::ptr<render::Tile>& tile);
    void DrawLook();
    void DrawCaption();

    StateTiles m_tiles;
    core::ptr<render::Tile> m_disabledTile;
    core::ptr<render::Tile> m_shadow;
    bool m_hasCaption = false;
    std::string m_caption;
    std::array<core::ptr<render::TextMesh>, 3> m_captionMeshes;
    std::array<math::Point, 3> m_captionOffsets;
    // The state shown at full strength; a fade runs while it is not the
    // click state.
    std::int32_t m_settledState = NORMAL;
    std::uint32_t m_fadeStart = 0;
    std::uint32_t m_switch1 = 0;
    std::uint32_t m_switch2 = 0;
};

} // namespace gui
