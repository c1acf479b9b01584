/*
 * Builds three rendered copies of the link's text, one for each click state, and draws the copy
 * that matches the state the clickable base tracks. The rectangle is placed from the normal text's
 * size, so it matches what is drawn.
 */
#include "vyr/gui/Link.h"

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

math::Color ColorOr(const TiXmlElement* element, const char* name, const math::Color& otherwise)
{
    const char* color = element->Attribute(name);
    return color ? math::Color(color) : otherwise;
}

} // namespace

Link::Link(const TiXmlElement* element) : ClickableWindow(element)
{
    ReadXml(element);
}

void Link::ReadXml(const TiXmlElement* element)
{
    if (const char* size = element->Attribute("size"))
    {
        m_size = core::ToFloat(size);
    }
    std::string text;
    const char* textAttribute = element->Attribute("text");
    if (textAttribute)
    {
        text = textAttribute;
    }
    m_align = ReadTextAlign(element->Attribute("align"));
    // The hover and pressed colours default to the window colour the base constructor already
    // read, so without them the three texts look the same.
    const math::Color hover = ColorOr(element, "color_active", m_color);
    const math::Color pressed = ColorOr(element, "color_pressed", m_color);
    if (const char* font = element->Attribute("font"))
    {
        m_font = LoadFont(font);
    }
    const TiXmlNode* content = element->FirstChild();
    // A "text" attribute wins over the element's first child, which is used only when it is a text
    // node.
    if (!textAttribute && content && content->ToText())
    {
        text = content->Value();
    }
    if (!m_font)
    {
        // Without a font no texts are built, and the rectangle is placed for a size of zero.
        m_rect = PlaceText(m_rect, 0.0f, 0.0f, m_align);
        return;
    }
    // The size is truncated, so 12.7 renders at 12.
    const int size = math::TruncateToInt(m_size);
    m_texts[NORMAL] = m_font->BuildText(text, size, m_color);
    m_texts[HOVER] = m_font->BuildText(text, size, hover);
    m_texts[PRESSED] = m_font->BuildText(text, size, pressed);
    m_rect = PlaceText(m_rect, m_texts[NORMAL]->GetWidth(), m_texts[NORMAL]->GetHeight(), m_align);
}

// Drawn whatever the level of detail.
void Link::Draw()
{
    const bool accepted = BeginDraw();
    // A state outside NORMAL..PRESSED passes a null text to DrawTextAt rather than indexing past
    // the array.
    const bool known = m_clickState >= NORMAL && m_clickState <= PRESSED;
    DrawTextAt(*m_renderer, known ? m_texts[m_clickState].Get() : nullptr, m_rect.left, m_rect.top);
    if (accepted)
    {
        EndDraw();
    }
}

Window* Link::Create(const TiXmlElement* element)
{
    return new Link(element);
}

void Link::Register()
{
    WindowFactory::Instance()->Register("link", &Link::Create);
}

} // namespace gui
