/*
 * A GUI button bound by name to one power-up in PowerupSet. The constructor reads the power-up's
 * level and fill, three optional effects, the disabled and unavailable tiles, and one tile set per
 * "level" entry. Update fetches the power-up again by name, follows its level and fill, and plays
 * the ready effect when either rises. A press either plays the not-ready effect or runs
 * "on_activate" and selects the power-up. Draw chooses tiles by level and fill, revealing a partly
 * filled front through a stencil-mask sector.
 */
#include "zk/screens/PowerupButton.h"

#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/gui/Resources.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/input/Mouse.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"
#include "zk/powerups/PowerupSet.h"

#include <tinyxml.h>

namespace gui
{
namespace
{

// The sector is cut into triangles of at most this angle (30 degrees).
constexpr float sectorStep = 0.5235988f;
constexpr float fullTurn = 6.2831855f;
// Blend modes: triangles that only set the mask, then normal drawing.
constexpr int maskOnlyBlend = 3;
constexpr int normalBlend = 1;

// An absent child gives a null tile, which DrawTile skips.
core::ptr<render::Tile> ReadChildTile(const TiXmlElement* element, const char* name)
{
    const TiXmlElement* child = element->FirstChildElement(name);
    return child ? ReadTile(child) : core::ptr<render::Tile>();
}

// An effect file named by "filename", else the element as an inline tree.
core::ptr<effects::Effect> ReadChildEffect(const TiXmlElement* element, const char* name)
{
    const TiXmlElement* child = element->FirstChildElement(name);
    if (!child)
    {
        return {};
    }
    // A "filename" attribute takes precedence over any inline content of the child.
    const char* fileName = child->Attribute("filename");
    return core::ptr<effects::Effect>(fileName ? new effects::Effect(std::string(fileName))
                                               : new effects::Effect(child));
}

math::Point Rotated(const math::Point& point, float angle)
{
    return math::Matrix::TransformPoint(math::Matrix::Rotation(angle, 0.0f, 0.0f, 1.0f), point);
}

math::Point Offset(const math::Point& centre, const math::Point& vector)
{
    return math::Point(centre.x + vector.x, centre.y + vector.y);
}

} // namespace

PowerupButton::PowerupButton(const TiXmlElement* element) : ClickableWindow(element)
{
    CreateChildren(element, false);
    if (const char* name = element->Attribute("powerup"))
    {
        m_name = name;
        m_powerup = PowerupSet::Instance()->Get(m_name);
        // Without such a power-up, level and fill keep their defaults of 0.
        if (m_powerup)
        {
            m_level = m_powerup->GetLevel();
            m_fill = m_powerup->GetFill();
        }
    }
    m_readyEffect = ReadChildEffect(element, "ready_effect");
    m_notReadyEffect = ReadChildEffect(element, "not_ready_effect");
    m_mouseEffect = ReadChildEffect(element, "mouse_effect");
    m_disabled = ReadChildTile(element, "disabled");
    m_unavailable = ReadChildTile(element, "unavailable");
    if (const TiXmlElement* levels = element->FirstChildElement("levels"))
    {
        ReadLevels(levels);
    }
}

PowerupButton::~PowerupButton() = default;

void PowerupButton::ReadLevels(const TiXmlElement* levels)
{
    for (const TiXmlElement* level = levels->FirstChildElement("level"); level;
         level = level->NextSiblingElement("level"))
    {
        m_levels.push_back(LevelTiles{ReadChildTile(level, "back"), ReadChildTile(level, "front"),
                                      ReadChildTile(level, "normal"),
                                      ReadChildTile(level, "active"),
                                      ReadChildTile(level, "pressed")});
    }
}

void PowerupButton::Update()
{
    const core::ptr<Powerup> current = PowerupSet::Instance()->Get(m_name);
    // The pointer is replaced whenever the set returns a different object, null included, so a
    // power-up that appears or vanishes later is followed.
    if (current.Get() != m_powerup.Get())
    {
        m_powerup = current;
    }
    if (!m_powerup)
    {
        return;
    }
    const std::uint32_t oldLevel = m_level;
    const float oldFill = m_fill;
    m_level = m_powerup->GetLevel();
    m_fill = m_powerup->GetFill();
    // Plays on crossing into full (fill 0.9 then 1.0) or on any level rise (1 to 2), but not while
    // the fill stays at 1.0.
    if ((oldFill < 1.0f && m_fill >= 1.0f) || m_level > oldLevel)
    {
        PlayAtCentre(m_readyEffect);
    }
}

void PowerupButton::OnMouseDown(const math::Point&, const Event&)
{
    const core::ptr<Powerup> powerup = m_powerup;
    if (!powerup)
    {
        return;
    }
    // A power-up above level 0 can be used while its next level is still filling; only an unfilled
    // level-0 one is refused.
    if (powerup->GetFill() < 1.0f && powerup->GetLevel() == 0)
    {
        PlayAtCentre(m_notReadyEffect);
        return;
    }
    FireHandler("on_activate");
    PowerupSet::Instance()->Select(powerup->GetName());
    if (m_mouseEffect)
    {
        // The effect starts at the mouse position read now, not at the point passed in.
        const auto [x, y] = input::Mouse::Instance()->GetPosition();
        const core::ptr<effects::Effect> effect = m_mouseEffect->Clone();
        effect->SetPosition(math::Point(x, y));
        effects::EffectManager::Instance()->StartMouseEffect(effect);
    }
}

void PowerupButton::PlayAtCentre(const core::ptr<effects::Effect>& prototype) const
{
    if (!prototype)
    {
        return;
    }
    const core::ptr<effects::Effect> effect = prototype->Clone();
    effect->SetPosition(
        math::Point((m_rect.left + m_rect.right) * 0.5f, (m_rect.top + m_rect.bottom) * 0.5f));
    effects::EffectManager::Instance()->GetList().Add(effect);
}

void PowerupButton::Draw()
{
    // EndDraw runs only when BeginDraw accepted, keeping the pair balanced.
    const bool accepted = BeginDraw();
    if (!m_powerup)
    {
        DrawTile(m_unavailable ? m_unavailable : m_disabled);
    }
    else
    {
        // Level 0 draws the disabled tile beneath its level tiles; a level without a "level" entry
        // draws nothing more.
        if (m_level == 0)
        {
            DrawTile(m_disabled);
        }
        if (m_level < m_levels.size())
        {
            DrawLevel(m_levels[m_level]);
        }
    }
    if (accepted)
    {
        EndDraw();
    }
}

void PowerupButton::DrawLevel(const LevelTiles& tiles) const
{
    DrawTile(tiles.back);
    if (tiles.front)
    {
        if (m_fill >= 1.0f)
        {
            DrawTile(tiles.front);
        }
        else
        {
            DrawSector(*tiles.front);
        }
    }
    // A full level shows its own state tile. A partial level above 0 shows the state tile of the
    // level below, which is complete. A partial level 0 shows none.
    if (m_fill >= 1.0f)
    {
        DrawTile(StateTile(tiles));
    }
    else if (m_level > 0)
    {
        DrawTile(StateTile(m_levels[m_level - 1]));
    }
}

const core::ptr<render::Tile>& PowerupButton::StateTile(const LevelTiles& tiles) const
{
    // Any state other than hover or pressed uses the normal tile.
    switch (m_clickState)
    {
    case HOVER:
        return tiles.active;
    case PRESSED:
        return tiles.pressed;
    default:
        return tiles.normal;
    }
}

void PowerupButton::DrawTile(const core::ptr<render::Tile>& tile) const
{
    if (tile)
    {
        m_renderer->DrawTile(m_rect, *tile);
    }
}

// The mask takes triangles fanning clockwise from 12 o'clock around the
// centre, reaching past the corners; the front then shows only inside them.
// The stencil test is off again afterwards.
void PowerupButton::DrawSector(const render::Tile& front) const
{
    const math::Point centre((m_rect.left + m_rect.right) * 0.5f,
                             (m_rect.top + m_rect.bottom) * 0.5f);
    // Fill 0.2 gives an angle of 72 degrees: the loop draws the 0 to 30 and 30 to 60 degree
    // triangles, leaving done at 60, and the final triangle adds the last 12 degrees.
    const float angle = m_fill * fullTurn;
    const math::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    m_renderer->ClearMask();
    m_renderer->EnableMask();
    m_renderer->BeginMask();
    m_renderer->SetBlendMode(maskOnlyBlend);
    math::Point previous(0.0f, -1.5f * m_rect.Height());
    math::Point next = Rotated(previous, sectorStep);
    float done = 0.0f;
    // At fill 0 the loop is skipped and the final triangle has no area, so the mask is empty and
    // the front stays hidden.
    for (float reached = sectorStep; reached < angle; reached += sectorStep)
    {
        m_renderer->DrawTriangle(centre, Offset(centre, previous), Offset(centre, next), white);
        done = reached;
        previous = next;
        next = Rotated(previous, sectorStep);
    }
    m_renderer->DrawTriangle(centre, Offset(centre, previous),
                             Offset(centre, Rotated(previous, angle - done)), white);
    m_renderer->EndMask();
    m_renderer->SetBlendMode(normalBlend);
    m_renderer->DrawTile(m_rect, front);
    m_renderer->DisableMask();
}

Window* PowerupButton::Create(const TiXmlElement* element)
{
    return new PowerupButton(element);
}

void PowerupButton::Register()
{
    // Both tags create the same window.
    WindowFactory::Instance()->Register("powerup_button", &PowerupButton::Create);
    WindowFactory::Instance()->Register("powerupbutton", &PowerupButton::Create);
}

} // namespace gui
