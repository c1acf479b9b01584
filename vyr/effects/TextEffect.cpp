/*
 * Turns a localized string into a text mesh once, through the font, at construction or in Clone
 * with a text, and draws that mesh at the effect's position. The key comes from the "text"
 * attribute or, without it, from the element's own text. Draw shifts the mesh horizontally by its
 * width according to the alignment, then renders it under a pushed world transform. The copy
 * constructor gives clones the same mesh.
 */
#include "vyr/effects/TextEffect.h"

#include "vyr/core/Text.h"
#include "vyr/effects/EffectFactory.h"
#include "vyr/io/Localization.h"
#include "vyr/render/FontManager.h"
#include "vyr/render/Render.h"

#include <climits>
#include <cmath>
#include <tinyxml.h>

namespace effects
{

namespace
{

constexpr int DefaultSize = 10;

std::string Localized(const char* key)
{
    // A missing key yields an empty string, which Layout skips.
    return key ? core::Localization::Instance()->Localize(key) : std::string();
}

// The size cut towards zero, kept where an int holds it.
int SizeOf(const char* text)
{
    if (!text)
    {
        return DefaultSize;
    }
    const float size = core::ToFloat(text);
    // "12.7" gives 12 and "-3.9" gives -3; a size of INT_MAX / 2 or beyond becomes 0 instead of an
    // out-of-range conversion.
    return std::fabs(size) < static_cast<float>(INT_MAX / 2) ? static_cast<int>(size) : 0;
}

} // namespace

TextEffect::TextEffect(const TiXmlElement* element)
    : Effect(element), m_renderer(render::Render::Instance()->GetImplementation())
{
    const int size = SizeOf(element->Attribute("size"));
    const char* key = element->Attribute("text");
    std::string text = Localized(key);
    if (const char* align = element->Attribute("align"))
    {
        const std::string name = align;
        // Any other name falls back to Center.
        m_align = name == "left" ? Left : name == "right" ? Right : Center;
    }
    if (const char* color = element->Attribute("color"))
    {
        m_color = math::Color(color);
    }
    if (const char* font = element->Attribute("font"))
    {
        m_font = render::FontManager::Instance()->Get(font);
    }
    // The element text is only a fallback; a "text" attribute that localizes to nothing stays
    // empty.
    if (!key && element->GetText())
    {
        text = Localized(element->GetText());
    }
    // Comes after the colour and font are read, since the mesh is built with both.
    Layout(text, size);
}

void TextEffect::Layout(const std::string& text, int size)
{
    if (!text.empty() && m_font)
    {
        // An empty text or a missing font leaves the mesh null, and Draw then draws nothing.
        m_mesh = m_font->BuildText(text, size, m_color);
    }
}

core::ptr<Effect> TextEffect::Clone() const
{
    return core::ptr<Effect>(new TextEffect(*this));
}

core::ptr<Effect> TextEffect::Clone(const std::string& text) const
{
    auto* copy = new TextEffect(*this);
    // The given text is not localized here; an empty one keeps the mesh copied from the original.
    copy->Layout(text, DefaultSize);
    return core::ptr<Effect>(copy);
}

void TextEffect::Draw()
{
    if (!m_mesh || !m_mesh->GetBuffer() || !m_renderer)
    {
        return;
    }
    float x = GetPosition().x;
    if (m_align == Right)
    {
        // A mesh 80 wide at x 100 starts at 20 when right aligned, or at 60 when centred.
        x -= m_mesh->GetWidth();
    }
    else if (m_align == Center)
    {
        x += m_mesh->GetWidth() * -0.5f;
    }
    // The push and pop keep the translation from reaching anything drawn after this text.
    m_renderer->PushWorld();
    m_renderer->MultiplyWorld(math::Matrix::Translation(x, GetPosition().y, 0.0f));
    m_renderer->DrawVertexBuffer(m_mesh->GetBuffer(), m_mesh->GetTexture());
    m_renderer->PopWorld();
}

Effect* TextEffect::Create(const TiXmlElement* element)
{
    return new TextEffect(element);
}

void TextEffect::Register()
{
    EffectFactory::Instance()->Register("text", &TextEffect::Create);
}

} // namespace effects
