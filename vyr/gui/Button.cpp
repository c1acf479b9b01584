/*
 * Draws a push button whose look fades between the tiles of its click states. Construction reads
 * XML attributes. When the style has a font, the style then overrides tiles, size, shadow and fade
 * times, and a caption mesh is built and centred for each state. ClickableWindow calls
 * OnStateChange before each change of click state, which records the state being left as settled
 * and notes the start time. Each Draw then lays the new state's tile over the settled one at the
 * elapsed fraction of the fade, until that fraction reaches 1 and the new state becomes the
 * settled one.
 */
#include "vyr/gui/Button.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Text.h"
#include "vyr/gui/Resources.h"
#include "vyr/gui/Style.h"
#include "vyr/gui/TextLayout.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/io/Localization.h"
#include "vyr/render/IFont.h"
#include "vyr/render/IRender.h"

#include <tinyxml.h>

namespace gui
{
namespace
{

constexpr int alphaBlending = 1;
constexpr int pointFiltering = 1;

// The tile of a style's state, or its base tile when the state has none.
const core::ptr<render::Tile>& Either(const core::ptr<render::Tile>& state,
                                      const core::ptr<render::Tile>& base)
{
    return state ? state : base;
}

} // namespace

Button::Button(const std::string& id, const math::Rect& rect) : ClickableWindow(id, rect) {}

Button::Button(const TiXmlElement* element) : ClickableWindow(element)
{
    // Settling on the starting click state means no fade runs until the first state change.
    m_settledState = m_clickState;
    ReadXml(element);
}

void Button::ReadXml(const TiXmlElement* element)
{
    // Cleared so that a later ReadXml without "text" keeps no caption from an earlier one.
    m_hasCaption = false;
    const std::pair<const char*, core::ptr<render::Tile>*> tiles[] = {
        {"default", &m_tiles[NORMAL]}, {"active", &m_tiles[HOVER]}, {"pressed", &m_tiles[PRESSED]},
        {"disabled", &m_disabledTile}, {"shadow", &m_shadow},
    };
    for (const auto& [name, tile] : tiles)
    {
        if (const char* texture = element->Attribute(name))
        {
            *tile = LoadTile(texture);
        }
    }
    if (const char* time = element->Attribute("switch1"))
    {
        m_switch1 = core::ToUInt(time);
    }
    if (const char* time = element->Attribute("switch2"))
    {
        m_switch2 = core::ToUInt(time);
    }
    if (const char* text = element->Attribute("text"))
    {
        // The attribute is a localization key; the caption holds its localized text.
        m_caption = core::Localization::Instance()->Localize(text);
        m_hasCaption = true;
    }
    // Runs after the attributes, so each tile, shadow or fade time the style sets replaces the one
    // just read.
    if (m_style && m_style->text_font)
    {
        ApplyStyle();
    }
}

void Button::ApplyStyle()
{
    const Style& style = *m_style;
    // Meshes are indexed by click state, so each state's caption carries its own colour.
    m_captionMeshes[NORMAL] = style.text_font->BuildText(m_caption, 0, style.text_color);
    m_captionMeshes[HOVER] = style.text_font->BuildText(m_caption, 0, style.text_color_active);
    m_captionMeshes[PRESSED] = style.text_font->BuildText(m_caption, 0, style.text_color_pressed);
    if (style.tile)
    {
        m_tiles[NORMAL] = style.tile;
    }
    // Each state falls back to the style's base tile. When neither is set, the tile read from XML
    // stays.
    if (const auto& tile = Either(style.tile_active, style.tile))
    {
        m_tiles[HOVER] = tile;
    }
    if (const auto& tile = Either(style.tile_pressed, style.tile))
    {
        m_tiles[PRESSED] = tile;
    }
    if (const auto& tile = Either(style.tile_disabled, style.tile))
    {
        m_disabledTile = tile;
    }
    // The squared length is positive whenever either dimension is nonzero, so a style with no size
    // leaves the rectangle as read.
    if (style.size.x * style.size.x + style.size.y * style.size.y > 0.0f)
    {
        m_rect.SetSize(style.size.x, style.size.y);
    }
    if (style.shadow)
    {
        m_shadow = style.shadow;
    }
    if (style.switch_time1 != 0)
    {
        m_switch1 = style.switch_time1;
    }
    if (style.switch_time2 != 0)
    {
        m_switch2 = style.switch_time2;
    }
    // Runs last so that the offsets use the size the style may just have set.
    CentreCaption();
}

void Button::CentreCaption()
{
    const Style& style = *m_style;
    const math::Point adjustments[] = {style.text_adjust, style.text_adjust_active,
                                       style.text_adjust_pressed};
    for (std::size_t state = 0; state < m_captionMeshes.size(); ++state)
    {
        const render::TextMesh& mesh = *m_captionMeshes[state];
        // Half the free space on each side, plus the state's adjustment. A 100-wide button with a
        // 60-wide caption and no adjustment puts the caption 20 in from the left.
        m_captionOffsets[state] =
            math::Point((m_rect.Width() - mesh.GetWidth()) * 0.5f + adjustments[state].x,
                        (m_rect.Height() - mesh.GetHeight()) * 0.5f + adjustments[state].y);
    }
}

void Button::OnStateChange()
{
    // OnStateChange runs before the click state is assigned, so this records the state being left.
    // DrawLook keeps that state at full strength while the fade runs.
    m_settledState = m_clickState;
    m_fadeStart = core::FrameTimer::Instance()->Now();
}

std::uint32_t Button::FadeTime(std::int32_t state) const
{
    if (state == NORMAL)
    {
        return m_switch1;
    }
    // A fade into PRESSED takes 0, so pressing shows at once.
    return state == HOVER ? m_switch2 : 0;
}

float Button::FadeFraction() const
{
    const std::uint32_t time = FadeTime(m_clickState);
    if (time == 0)
    {
        return 1.0f;
    }
    // Unsigned subtraction still gives the right elapsed time if the timer wraps round between the
    // start and now. Example: 50 ms into a 200 ms fade gives 0.25. Past the fade time the result
    // exceeds 1, which DrawLook treats as finished.
    const std::uint32_t elapsed = core::FrameTimer::Instance()->Now() - m_fadeStart;
    return static_cast<float>(elapsed) / static_cast<float>(time);
}

void Button::Draw()
{
    const bool accepted = BeginDraw();
    m_renderer->SetBlendMode(alphaBlending);
    // The shadow is drawn first, outside the pushed colour, so it lies under both the look and the
    // caption.
    DrawTile(m_shadow);
    m_renderer->PushColor();
    // A disabled button with no disabled tile draws its normal look and caption.
    if (!m_enabled && m_disabledTile)
    {
        DrawTile(m_disabledTile);
    }
    else
    {
        DrawLook();
        if (m_hasCaption)
        {
            DrawCaption();
        }
    }
    m_renderer->PopColor();
    if (accepted)
    {
        EndDraw();
    }
}

// While fading, the old state's tile at full strength under the new one's at
// the fade's alpha; the settled look leaves alpha modulation on for the
// caption.
void Button::DrawLook()
{
    if (m_clickState != m_settledState)
    {
        const float t = FadeFraction();
        if (t < 1.0f)
        {
            m_renderer->MultiplyAlpha(1.0f);
            DrawTile(m_tiles[m_settledState]);
            m_renderer->ResetAlpha();
            m_renderer->MultiplyAlpha(t);
            DrawTile(m_tiles[m_clickState]);
            m_renderer->ResetAlpha();
            return;
        }
        // The fade is over, so the current state is shown alone until the next change.
        m_settledState = m_clickState;
    }
    m_renderer->MultiplyAlpha(1.0f);
    DrawTile(m_tiles[m_clickState]);
    m_renderer->ResetColor();
}

void Button::DrawCaption()
{
    // Both the mesh and the offset follow the current click state, not the settled one.
    const math::Point& offset = m_captionOffsets[m_clickState];
    m_renderer->SetFilter(pointFiltering);
    DrawTextAt(*m_renderer, m_captionMeshes[m_clickState].Get(), m_rect.left + offset.x,
               m_rect.top + offset.y);
}

void Button::DrawTile(const core::ptr<render::Tile>& tile)
{
    // A state with no tile draws nothing.
    if (tile)
    {
        m_renderer->DrawTile(m_rect, *tile);
    }
}

Window* Button::Create(const TiXmlElement* element)
{
    return new Button(element);
}

void Button::Register()
{
    // Makes "button" elements build through Create.
    WindowFactory::Instance()->Register("button", &Button::Create);
}

} // namespace gui
