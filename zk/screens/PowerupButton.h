#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/gui/ClickableWindow.h"
#include "vyr/render/Tile.h"

#include <cstdint>
#include <string>
#include <vector>

class Powerup;

namespace effects
{
class Effect;
}

namespace gui
{

// The button (tags "powerup_button" and "powerupbutton") that shows one of the
// current player's power-ups, named by "powerup", and arms it for the board.
// Per power-up level it has a "level" entry of tiles: the back, the front
// revealed clockwise from 12 o'clock as the level fills, and the normal,
// active and pressed looks. A ready power-up is armed by a press of any
// button, after "on_activate"; a press on one that is not ready plays the
// "not_ready_effect". The "ready_effect" plays when the power-up gains a
// level or becomes full. Its children are never drawn or updated.
class PowerupButton : public ClickableWindow
{
public:
    // The tiles of one power-up level; each may be absent.
    struct LevelTiles
    {
        core::ptr<render::Tile> back;
        core::ptr<render::Tile> front;
        core::ptr<render::Tile> normal;
        core::ptr<render::Tile> active;
        core::ptr<render::Tile> pressed;
    };

    explicit PowerupButton(const TiXmlElement* element);
    ~PowerupButton() override;

    // Follows the power-up in the set; replaces the window's update.
    void Update() override;
    // Drawn whatever the level of detail.
    void Draw() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

protected:
    void OnMouseDown(const math::Point& point, const Event& event) override;

private:
    void ReadLevels(const TiXmlElement* levels);
    // A clone of the prototype, at the button's centre, in the global list.
    void PlayAtCentre(const core::ptr<effects::Effect>& prototype) const;
    void DrawTile(const core::ptr<render::Tile>& tile) const;
    void DrawLevel(const LevelTiles& tiles) const;
    // The front inside the clockwise sector of the fill.
    void DrawSector(const render::Tile& front) const;
    const core::ptr<render::Tile>& StateTile(const LevelTiles& tiles) const;

    core::ptr<Powerup> m_powerup;
    std::string m_name;
    core::ptr<render::Tile> m_disabled;
    core::ptr<render::Tile> m_unavailable;
    core::ptr<effects::Effect> m_readyEffect;
    core::ptr<effects::Effect> m_notReadyEffect;
    core::ptr<effects::Effect> m_mouseEffect;
    std::vector<LevelTiles> m_levels;
    std::uint32_t m_level = 0;
    float m_fill = 0.0f;
};

} // namespace gui
