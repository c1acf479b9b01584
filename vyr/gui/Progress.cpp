/*
 * Reads three optional tiles and an optional effect. OnChange clamps the bound value and either
 * starts an ease towards it or applies it at once. Update advances the ease, reapplies the fill
 * and moves the effect to the fill's edge. ApplyFill cuts the front's screen rectangle and its
 * texture rectangle by the same fraction, and Draw lays back, cut front, shadow and effects in
 * that order.
 */
#include "vyr/gui/Progress.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Text.h"
#include "vyr/effects/Effect.h"
#include "vyr/gui/Resources.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/render/IRender.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

namespace gui
{
namespace
{

// Easing runs only above this many milliseconds.
constexpr float shortestEasing = 2.0f;
// Changes this close to the target are ignored, and easing ends this close.
constexpr float closeEnough = 0.01f;

// Empty when the child is missing or ReadTile rejects it.
core::ptr<render::Tile> ReadChildTile(const TiXmlElement* element, const char* name)
{
    const TiXmlElement* child = element->FirstChildElement(name);
    return child ? ReadTile(child) : core::ptr<render::Tile>();
}

} // namespace

Progress::Progress(const std::string& id, const math::Rect& rect)
    : DrawableWindow(id, rect), m_vertical(rect.Height() > rect.Width()), m_frontRect(rect)
{
}

Progress::Progress(const TiXmlElement* element)
    : DrawableWindow(element), core::Context::Link(element)
{
    ReadXml(element);
    // Run once here so the bar starts from the bound value, not from empty.
    OnChange();
}

Progress::~Progress() = default;

void Progress::ReadXml(const TiXmlElement* element)
{
    m_vertical = m_rect.Height() > m_rect.Width();
    m_back = ReadChildTile(element, "back");
    m_front = ReadChildTile(element, "front");
    m_shadow = ReadChildTile(element, "shadow");
    if (m_front)
    {
        // The uncut picture rectangle; ApplyFill always scales from it, so repeated cuts do not
        // compound.
        m_frontSource = m_front->rect;
        m_drawnSource = m_frontSource;
    }
    // The whole bar until ApplyFill first cuts it.
    m_frontRect = m_rect;
    m_animating = false;
    m_shown = 0.0f;
    m_animationTime = 1.0f;
    if (const char* time = element->Attribute("animation_time"))
    {
        m_animationTime = core::ToFloat(time);
    }
    if (const TiXmlElement* effect = element->FirstChildElement("effect"))
    {
        ReadEffect(effect);
    }
}

void Progress::ReadEffect(const TiXmlElement* element)
{
    const char* fileName = element->Attribute("filename");
    core::ptr<effects::Effect> effect(fileName ? new effects::Effect(std::string(fileName))
                                               : new effects::Effect(element));
    // Launched into the bar's own list; the handle is kept so Update can move the effect.
    m_effect = m_effects.Launch(effect);
    m_hasEffect = true;
}

void Progress::OnChange()
{
    // The link is updated before its value is read below.
    core::Context::Link::Update();
    const float value = std::clamp(GetValue().AsFloat(), 0.0f, 1.0f);
    // Example: a value of 1.4 is clamped to 1. With an animation time of 2 or less it is shown at
    // once.
    if (m_animationTime > shortestEasing)
    {
        // Compared with the target, not the shown fraction: a 0.005 change is dropped even
        // mid-ease.
        if (std::fabs(value - m_target) > closeEnough)
        {
            m_start = m_shown;
            m_target = value;
            m_startTime = core::FrameTimer::Instance()->Now();
            m_animating = true;
        }
        // The fill is then applied step by step in Update.
        return;
    }
    m_shown = value;
    ApplyFill();
}

void Progress::Update()
{
    if (m_animating)
    {
        Ease(core::FrameTimer::Instance()->Now());
        ApplyFill();
    }
    if (m_hasEffect)
    {
        effects::MoveEffect(m_effect, EdgePoint());
        m_effects.Update();
    }
}

// Ends exactly on the target, also when a frame comes late.
void Progress::Ease(std::uint32_t now)
{
    // Example: start 0.2, target 0.8, time 500. At 250 ms this gives 0.5. At 600 ms it gives 0.92,
    // which is past the target, so 0.8 is shown and easing stops.
    const auto elapsed = static_cast<float>(now - m_startTime);
    m_shown = m_start + (m_target - m_start) * elapsed / m_animationTime;
    const bool passed = m_target >= m_start ? m_shown > m_target : m_shown < m_target;
    if (passed || std::fabs(m_target - m_shown) <= closeEnough)
    {
        m_shown = m_target;
        m_animating = false;
    }
}

void Progress::ApplyFill()
{
    if (m_vertical)
    {
        // Example: a bar with top 100 and bottom 300 at 0.25 gets its top at 300 - 50 = 250. The
        // source is cut the same way from its own bottom.
        m_frontRect.top = m_rect.bottom - m_rect.Height() * m_shown;
        m_drawnSource.top = m_drawnSource.bottom - m_frontSource.Height() * m_shown;
    }
    else
    {
        // The horizontal cut moves the right edge from the left, in screen and source alike.
        m_frontRect.right = m_rect.left + m_rect.Width() * m_shown;
        m_drawnSource.right = m_drawnSource.left + m_frontSource.Width() * m_shown;
    }
}

math::Point Progress::EdgePoint() const
{
    if (m_vertical)
    {
        // The middle of the fill's top edge for a vertical bar, of its right edge otherwise.
        return math::Point((m_frontRect.left + m_frontRect.right) * 0.5f, m_frontRect.top);
    }
    return math::Point(m_frontRect.right, (m_frontRect.top + m_frontRect.bottom) * 0.5f);
}

// Drawn whatever the level of detail.
void Progress::Draw()
{
    const bool accepted = BeginDraw();
    if (m_back)
    {
        m_renderer->DrawTile(m_rect, *m_back);
    }
    if (GetValue().AsFloat() > 0.0f && m_front)
    {
        m_renderer->DrawTexture(m_frontRect, m_front->color, m_front->GetTexture().Get(),
                                m_drawnSource);
        if (m_shadow)
        {
            // The shadow is stretched over the cut front only.
            m_renderer->DrawTile(m_frontRect, *m_shadow);
        }
    }
    if (m_hasEffect)
    {
        m_effects.Draw();
    }
    if (accepted)
    {
        EndDraw();
    }
}

Window* Progress::Create(const TiXmlElement* element)
{
    return new Progress(element);
}

void Progress::Register()
{
    // Makes "progress" elements build through Create.
    WindowFactory::Instance()->Register("progress", &Progress::Create);
}

} // namespace gui
