#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/gui/ClickableWindow.h"
#include "vyr/render/IFont.h"
#include "vyr/render/TextMesh.h"

#include <array>
#include <cstdint>

class TiXmlElement;

namespace gui
{

// A clickable line of text (tag "link") in the window colour, in
// "color_active" under the pointer and in "color_pressed" while pressed. Its
// rectangle is the text's box, with its top at the element's top and its
// left end, right end or centre at the element's left edge. The text is
// shown as written, not localized.
class Link : public ClickableWindow
{
public:
    explicit Link(const TiXmlElement* element);

    // "size", "text" (else the element's text content), "align", the state
    // colours and "font"; then the three texts are built and placed. Without
    // a usable font the link shows nothing and its box is empty.
    void ReadXml(const TiXmlElement* element);

    void Draw() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    core::ptr<render::IFont> m_font;
    // For the normal, hover and pressed click states.
    std::array<core::ptr<render::TextMesh>, 3> m_texts;
    std::int32_t m_align = 0;
    // Handed to the font, which ignores it.
    float m_size = 0.0f;
};

} // namespace gui
