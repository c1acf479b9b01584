/*
 * Builds a multi-line text block once, at load. ReadXml gathers the spacing, the text and the
 * font, then Wrap splits the text on blanks, and CloseLine turns each finished line into a glyph
 * mesh. Draw only replays those meshes, each one a line spacing lower than the one before.
 */
#include "vyr/gui/TextBox.h"

#include "vyr/core/Text.h"
#include "vyr/gui/Resources.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/io/Localization.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"

#include <tinyxml.h>

namespace gui
{
namespace
{

constexpr int pointFiltering = 1;

std::string Localize(const std::string& key)
{
    return core::Localization::Instance()->Localize(key);
}

} // namespace

TextBox::TextBox(const TiXmlElement* element) : DrawableWindow(element)
{
    ReadXml(element);
}

void TextBox::ReadXml(const TiXmlElement* element)
{
    m_lineSpacing = 30.0f;
    if (const char* spacing = element->Attribute("linespace"))
    {
        m_lineSpacing = core::ToFloat(spacing);
    }
    const char* text = element->Attribute("text");
    if (text)
    {
        m_text = Localize(text);
    }
    if (const char* font = element->Attribute("font"))
    {
        m_font = LoadFont(font);
    }
    const TiXmlNode* content = element->FirstChild();
    if (!text && content && content->ToText())
    {
        m_text = Localize(content->Value());
    }
    Wrap();
}

// Every line keeps its trailing blank.
void TextBox::Wrap()
{
    if (!m_font)
    {
        return;
    }
    const float width = m_rect.Width();
    std::string line;
    for (const std::string& word : core::Split(m_text, " "))
    {
        // The measured string is the line so far, a blank and the word. An overflow on an empty
        // line closes nothing, because CloseLine drops empty lines, and the word then starts the
        // next line on its own.
        if (m_font->MeasureText(line + " " + word) > width)
        {
            CloseLine(line);
            line = word + " ";
        }
        else
        {
            line += word + " ";
        }
    }
    CloseLine(line);
}

void TextBox::CloseLine(const std::string& line)
{
    if (!line.empty())
    {
        // The size handed over is 1, and the colour is the window colour at wrap time, so a later
        // colour change does not show in these lines.
        m_lines.push_back(m_font->BuildText(line, 1, m_color));
    }
}

void TextBox::Draw()
{
    // The lines are drawn even when BeginDraw refuses by level of detail. EndDraw is paired only
    // with an accepted BeginDraw, since only then did it push anything.
    const bool accepted = BeginDraw();
    m_renderer->PushWorld();
    m_renderer->MultiplyWorld(math::Matrix::Translation(m_rect.left, m_rect.top, 0.0f));
    m_renderer->SetFilter(pointFiltering);
    const math::Matrix nextLine = math::Matrix::Translation(0.0f, m_lineSpacing, 0.0f);
    for (const core::ptr<render::TextMesh>& line : m_lines)
    {
        if (line->GetBuffer())
        {
            m_renderer->DrawVertexBuffer(line->GetBuffer(), line->GetTexture());
        }
        // The offset piles up in the pushed world, so line n sits n times the spacing below the
        // top; PopWorld drops all of it at once.
        m_renderer->MultiplyWorld(nextLine);
    }
    m_renderer->PopWorld();
    if (accepted)
    {
        EndDraw();
    }
}

Window* TextBox::Create(const TiXmlElement* element)
{
    return new TextBox(element);
}

void TextBox::Register()
{
    WindowFactory::Instance()->Register("textbox", &TextBox::Create);
}

} // namespace gui
