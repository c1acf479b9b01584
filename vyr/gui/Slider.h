#pragma once

#include "vyr/core/Context.h"
#include "vyr/core/Ptr.h"
#include "vyr/gui/DrawableWindow.h"
#include "vyr/render/Tile.h"

class TiXmlElement;

namespace gui
{

// A horizontal slider (tag "slider") over a fraction from 0 to 1 held in the
// context key of "value_key". It draws a track ("back"), the filled part of
// the track up to the value ("front", its texture cropped to the value) and
// an optional thumb ("key"), each a tile element whose height (and, for the
// thumb, width) comes from its placement attributes. A press with any button
// takes the mouse; every frame while it is held the pointer's position is
// turned into a fraction, clamped to 0..1, stored in the key and passed to
// "on_change". Any store of the key lays the slider out again.
class Slider : public DrawableWindow, public core::Context::Link
{
public:
    // Unbound, without a thumb, laid out at 0.
    Slider(const std::string& id, const math::Rect& rect, const core::ptr<render::Tile>& front,
           const core::ptr<render::Tile>& back);
    explicit Slider(const TiXmlElement* element);

    void Draw() override;
    // Keeps the front's left and top on the track, then the common update.
    void Update() override;
    void HandleEvent(const Event& event) override;
    // The key was stored: the front's end and the thumb follow its value,
    // shown clamped to 0..1.
    void OnChange() override;

    // Where the pieces stand, in the parent's coordinates like the window.
    const math::Rect& GetFrontRect() const { return m_frontRect; }
    const math::Rect& GetBackRect() const { return m_backRect; }
    const math::Rect& GetKeyRect() const { return m_keyRect; }

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    void LayOut();
    float KeyWidth() const;
    // The width the thumb's centre travels; 0 or less leaves no range.
    float Range() const;
    void Drag(float x);
    void EndDrag();

    core::ptr<render::Tile> m_frontTile;
    core::ptr<render::Tile> m_backTile;
    bool m_hasKey = false;
    core::ptr<render::Tile> m_keyTile;
    math::Rect m_frontRect;
    math::Rect m_backRect;
    math::Rect m_fullFrontSource;
    math::Rect m_frontSource;
    math::Rect m_keyRect;
    bool m_dragging = false;
};

} // namespace gui
