#include "vyr/gui/SpinBox.h"

#include "vyr/core/XmlAttribute.h"
#include "vyr/gui/Style.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"

#include <limits>
#include <tinyxml.h>

namespace gui
{
namespace
{

const math::Color squareColor(1.0f, 0.0f, 0.0f);
const math::Color textColor(0.0f, 0.0f, 0.0f, 1.0f);
// Handed to the font, which ignores it.
constexpr int textSize = 10;

bool Inside(const math::Rect& rect, const math::Point& point)
{
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top &&
           point.y <= rect.bottom;
}

} // namespace

SpinBox::SpinBox(const std::string& id, const math::Rect& rect) : ClickableWindow(id, rect)
{
    PlaceSquares();
}

SpinBox::SpinBox(const TiXmlElement* element)
    : ClickableWindow(element), core::Context::Link(element)
{
    core::ReadInt(element, "min", m_min);
    core::ReadInt(element, "max", m_max);
    core::ReadInt(element, "step", m_step);
    PlaceSquares();
    if (const core::ptr<Style>& style = GetStyle())
    {
        m_font = style->text_font;
    }
}

void SpinBox::PlaceSquares()
{
    m_downTile.SetColor(squareColor);
    m_upTile.SetColor(squareColor);
    const float width = m_rect.Width();
    const float height = m_rect.Height();
    m_downSquare = math::Rect(0.0f, 0.0f, height, height);
    m_upSquare = math::Rect(width - height, 0.0f, width, height);
}

// Where the squares overlap, a click steps up. A refused step still stores
// the value and tells "on_change".
void SpinBox::OnClick(const math::Point& point)
{
    std::int32_t value = 0;
    if (Inside(m_upSquare, point))
    {
        value = Stepped(m_step, true);
    }
    else if (Inside(m_downSquare, point))
    {
        value = Stepped(-static_cast<std::int64_t>(m_step), false);
    }
    else
    {
        return;
    }
    SetValue(Value(value));
    core::Context::Instance()->Set("$", Value(value));
    FireHandler("on_change", value);
}

// In 64 bits, so a step at either end of the integers cannot overflow; a
// negative step cannot carry the value past them either.
std::int32_t SpinBox::Stepped(std::int64_t delta, bool up) const
{
    const std::int32_t value = GetValue().AsInt32();
    const std::int64_t next = static_cast<std::int64_t>(value) + delta;
    const bool allowed = up ? next <= m_max : next >= m_min;
    const bool fits = next >= std::numeric_limits<std::int32_t>::min() &&
                      next <= std::numeric_limits<std::int32_t>::max();
    return allowed && fits ? static_cast<std::int32_t>(next) : value;
}

// Drawn even outside the level of detail.
void SpinBox::Draw()
{
    const bool accepted = BeginDraw();
    m_renderer->DrawTile(m_rect, render::Tile());
    m_renderer->PushWorld();
    m_renderer->MultiplyWorld(math::Matrix::Translation(m_rect.left, m_rect.top, 0.0f));
    m_renderer->DrawTile(m_downSquare, m_downTile);
    m_renderer->DrawTile(m_upSquare, m_upTile);
    DrawValue();
    m_renderer->PopWorld();
    if (accepted)
    {
        EndDraw();
    }
}

// The text is laid out again only when it changed. Without a font there is
// no text to show.
void SpinBox::DrawValue()
{
    const std::string text = GetValue().ToString();
    if (text != m_valueText)
    {
        m_valueText = text;
        m_mesh.Reset();
        if (!m_valueText.empty() && m_font)
        {
            m_mesh = m_font->BuildText(m_valueText, textSize, textColor);
        }
    }
    if (!m_mesh || !m_mesh->GetBuffer())
    {
        return;
    }
    m_renderer->PushWorld();
    m_renderer->MultiplyWorld(
        math::Matrix::Translation(m_rect.Width() * 0.5f - m_mesh->GetWidth() * 0.5f, 0.0f, 0.0f));
    m_renderer->DrawVertexBuffer(m_mesh->GetBuffer(), m_mesh->GetTexture());
    m_renderer->PopWorld();
}

Window* SpinBox::Create(const TiXmlElement* element)
{
    return new SpinBox(element);
}

void SpinBox::Register()
{
    WindowFactory::Instance()->Register("spinbox", &SpinBox::Create);
}

} // namespace gui
