/*
 * Builds and draws a one-line label. The element path reads the window and link data first, then
 * the label's own attributes. The draw path rebuilds the glyph mesh only when the value's text
 * form differs from the text it last laid out, and it re-places the window rectangle from the
 * fixed anchor by alignment. The "text" property goes through GetTextValue and SetTextValue to the
 * link's value.
 */
#include "vyr/gui/Text.h"

#include "vyr/core/Property.h"
#include "vyr/core/Text.h"
#include "vyr/gui/Resources.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/io/Localization.h"
#include "vyr/math/IntConversion.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"

#include <memory>
#include <tinyxml.h>

namespace gui
{
namespace
{

// The match is exact and case-sensitive. A missing attribute reads as empty and so gives left.
std::int32_t ReadAlign(const char* text)
{
    const std::string align = text ? text : "";
    if (align == "right")
    {
        return Text::ALIGN_RIGHT;
    }
    return align == "center" ? Text::ALIGN_CENTER : Text::ALIGN_LEFT;
}

} // namespace

Text::Text(const std::string& id, const std::string& text, const math::Rect& rect,
           const core::ptr<render::IFont>& font, float size, std::int32_t align)
    : DrawableWindow(id, rect), m_anchor(rect), m_font(font), m_align(align), m_size(size)
{
    AddTextProperty();
    SetValue(Value(text));
}

Text::Text(const TiXmlElement* element) : DrawableWindow(element), core::Context::Link(element)
{
    ReadXml(element);
}

void Text::ReadXml(const TiXmlElement* element)
{
    AddTextProperty();
    // The anchor is taken from the rectangle the base constructor read. Later layouts overwrite
    // m_rect but never the anchor.
    m_anchor = m_rect;
    if (const char* sizeText = element->Attribute("size"))
    {
        m_size = core::ToFloat(sizeText);
    }
    const char* text = element->Attribute("text");
    if (text)
    {
        SetLocalized(text);
    }
    m_align = ReadAlign(element->Attribute("align"));
    if (const char* fontName = element->Attribute("font"))
    {
        m_font = LoadFont(fontName);
    }
    const TiXmlNode* content = element->FirstChild();
    // The text content is used only when there is no "text" attribute, so the attribute wins when
    // both are present.
    if (!text && content && content->ToText())
    {
        SetLocalized(content->Value());
    }
}

void Text::Draw()
{
    if (!BeginDraw())
    {
        return;
    }
    const std::string text = GetValue().ToString();
    // The comparison is by text form, so a new value that prints the same does not rebuild the
    // mesh.
    if (text != m_shownText)
    {
        LayOut(text);
    }
    if (m_mesh && m_mesh->GetBuffer())
    {
        m_renderer->PushWorld();
        m_renderer->MultiplyWorld(math::Matrix::Translation(m_rect.left, m_rect.top, 0.0f));
        m_renderer->DrawVertexBuffer(m_mesh->GetBuffer(), m_mesh->GetTexture());
        m_renderer->PopWorld();
    }
    EndDraw();
}

void Text::LayOut(const std::string& text)
{
    // The text is recorded before the early return, so an empty text or a missing font is not
    // retried every frame; the mesh then stays empty and Draw skips it.
    m_shownText = text;
    m_mesh.Reset();
    if (m_shownText.empty() || !m_font)
    {
        return;
    }
    // The size is truncated, so 12.9 is handed over as 12.
    m_mesh = m_font->BuildText(m_shownText, math::TruncateToInt(m_size), m_color);
    const float width = m_mesh->GetWidth();
    math::Rect box = m_anchor;
    box.SetSize(width, m_mesh->GetHeight());
    // Example: with the anchor's left at 100 and a width of 40, right alignment gives left 60 (the
    // text ends at the anchor), centre gives 80, and left keeps 100.
    if (m_align == ALIGN_RIGHT)
    {
        box.MoveTo(box.left - width, box.top);
    }
    else if (m_align == ALIGN_CENTER)
    {
        box.Offset(-width * 0.5f, 0.0f);
    }
    m_rect = box;
}

Value Text::GetTextValue() const
{
    return GetValue();
}

void Text::SetTextValue(const Value& value)
{
    SetValue(value);
}

void Text::AddTextProperty()
{
    m_properties.Add("text", std::make_unique<core::Property<Text>>(this, &Text::GetTextValue,
                                                                    &Text::SetTextValue));
}

void Text::SetLocalized(const std::string& key)
{
    SetValue(Value(core::Localization::Instance()->Localize(key)));
}

Window* Text::Create(const TiXmlElement* element)
{
    return new Text(element);
}

void Text::Register()
{
    WindowFactory::Instance()->Register("text", &Text::Create);
}

} // namespace gui
