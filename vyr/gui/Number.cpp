/*
 * Reads its settings once, then does all its work during Draw. Each frame the bound value is
 * compared with the number shown. On a difference, or on the first draw, RollTo starts a roll
 * unless one already heads to that value. StepRoll then moves the shown number by the fraction of
 * roll time elapsed, and Build remakes the text mesh and re-places the rectangle. RollTo and
 * StepRoll share the start, target, shown and start-time fields, so RollTo must run first with the
 * same clock reading.
 */
#include "vyr/gui/Number.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Text.h"
#include "vyr/gui/Resources.h"
#include "vyr/gui/TextLayout.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/math/IntConversion.h"
#include "vyr/render/IRender.h"

#include <string>
#include <tinyxml.h>

namespace gui
{
namespace
{

// The filter setting handed to the renderer before the digits are drawn.
constexpr int pointFiltering = 1;

} // namespace

Number::Number(const TiXmlElement* element) : DrawableWindow(element), core::Context::Link(element)
{
    ReadXml(element);
}

void Number::ReadXml(const TiXmlElement* element)
{
    m_rolling = false;
    // Build overwrites m_rect with each new text box, so placement always starts from this copy of
    // the rectangle read from the file.
    m_anchor = m_rect;
    m_rollTime = 1000;
    m_start = m_target = m_shown = 0;
    if (const char* size = element->Attribute("size"))
    {
        m_size = core::ToFloat(size);
    }
    if (const char* time = element->Attribute("roto_time"))
    {
        m_rollTime = core::ToUInt(time);
    }
    if (const char* value = element->Attribute("value"))
    {
        m_target = core::ToUInt(value);
        // Stored through the link, so a bound key receives the value as well.
        SetValue(Value(m_target));
    }
    m_align = ReadTextAlign(element->Attribute("align"));
    if (const char* font = element->Attribute("font"))
    {
        m_font = LoadFont(font);
    }
}

void Number::Draw()
{
    const bool accepted = BeginDraw();
    // Read once, so RollTo and StepRoll see the same time.
    const std::uint32_t now = core::FrameTimer::Instance()->Now();
    const std::uint32_t value = GetValue().AsUInt32();
    if (value == m_shown && !m_needsBuild)
    {
        // With the roll ended, the next change starts fresh from the number shown.
        m_rolling = false;
    }
    else
    {
        m_needsBuild = false;
        RollTo(value, now);
        StepRoll(now);
        Build();
    }
    if (m_mesh)
    {
        m_renderer->SetFilter(pointFiltering);
        DrawTextAt(*m_renderer, m_mesh.Get(), m_rect.left, m_rect.top);
    }
    if (accepted)
    {
        EndDraw();
    }
}

void Number::RollTo(std::uint32_t value, std::uint32_t now)
{
    // A new target mid-roll restarts from the number shown now, with a fresh start time.
    if (m_rolling && value == m_target)
    {
        return;
    }
    m_start = m_shown;
    m_rollStart = now;
    m_target = value;
    m_rolling = true;
}

// Moves in whole steps from the start to the target and never passes it. A
// roll time of 0, or the time elapsed, reaches the target.
void Number::StepRoll(std::uint32_t now)
{
    // Unsigned subtraction still gives the right span if the clock wraps between start and now.
    const std::uint32_t elapsed = now - m_rollStart;
    const double fraction = m_rollTime == 0 || elapsed >= m_rollTime
                                ? 1.0
                                : static_cast<double>(elapsed) / static_cast<double>(m_rollTime);
    // Example: start 100, target 40, roll time 1000, 250 ms elapsed. The distance is -60 and the
    // step is -15, so 100 plus the wrapped -15 reaches 85.
    const auto distance = static_cast<std::int32_t>(m_target - m_start);
    const auto step = static_cast<std::int32_t>(fraction * static_cast<double>(distance));
    const std::uint32_t reached = m_start + static_cast<std::uint32_t>(step);
    const bool countingDown = m_start > m_target;
    // A reached value whose signed form is negative shows the target when counting down to a
    // nonzero target, and 0 otherwise.
    if (static_cast<std::int32_t>(reached) < 0)
    {
        m_shown = m_target != 0 && countingDown ? m_target : 0;
        return;
    }
    // Guards the ends of the roll, so the target is never passed.
    const bool passed = countingDown ? reached < m_target : reached > m_target;
    m_shown = passed ? m_target : reached;
}

void Number::Build()
{
    if (!m_font)
    {
        return;
    }
    // Shown as a signed number.
    const std::string text = std::to_string(static_cast<std::int32_t>(m_shown));
    m_mesh = m_font->BuildText(text, math::TruncateToInt(m_size), m_color);
    // Placed against the anchor with the alignment read from "align".
    m_rect = PlaceText(m_anchor, m_mesh->GetWidth(), m_mesh->GetHeight(), m_align);
}

Window* Number::Create(const TiXmlElement* element)
{
    return new Number(element);
}

void Number::Register()
{
    // Makes "number" elements build through Create.
    WindowFactory::Instance()->Register("number", &Number::Create);
}

} // namespace gui
