#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/gui/DrawableWindow.h"
#include "vyr/render/IFont.h"
#include "vyr/render/TextMesh.h"

#include <string>
#include <vector>

class TiXmlElement;

namespace gui
{

// A fixed, localized text (tag "textbox") broken into lines that fit the
// window's width when it is built: a word joins a line when the line, the
// word and a blank fit; only blanks separate words, and a word wider than
// the box stands alone on its line. Lines start at the window's left edge,
// "linespace" apart (default 30), in the window colour, whatever the level
// of detail.
class TextBox : public DrawableWindow
{
public:
    explicit TextBox(const TiXmlElement* element);

    // "linespace", "text" (a localization key, else the element's text
    // content) and "font"; then the lines. Without a usable font there are
    // none. "size" and "align" change nothing.
    void ReadXml(const TiXmlElement* element);

    void Draw() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    void Wrap();
    void CloseLine(const std::string& line);

    core::ptr<render::IFont> m_font;
    float m_lineSpacing = 30.0f;
    std::string m_text;
    std::vector<core::ptr<render::TextMesh>> m_lines;
};

} // namespace gui
