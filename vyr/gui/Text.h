#pragma once

#include "vyr/core/Context.h"
#include "vyr/core/Ptr.h"
#include "vyr/gui/DrawableWindow.h"
#include "vyr/render/IFont.h"
#include "vyr/render/TextMesh.h"

#include <cstdint>
#include <string>

class TiXmlElement;

namespace gui
{

// A one-line label in a bitmap font (tag "text"). The text is the link's
// value, bound to a context key by "value_key"; it is laid out again at the
// first draw after its text form changes. The layout anchors on the left and
// top of the rectangle the window had when built, aligned left, right or
// centred there, and the rectangle becomes the laid-out text's box. The
// window colour is baked into the glyphs at each layout. The script property
// "text" reads and writes the link's value (and so the bound context value).
class Text : public DrawableWindow, public core::Context::Link
{
public:
    enum Align : std::int32_t
    {
        ALIGN_LEFT = 0,
        ALIGN_RIGHT = 1,
        ALIGN_CENTER = 2,
    };

    // Unbound, showing the text as given (not localized).
    Text(const std::string& id, const std::string& text, const math::Rect& rect,
         const core::ptr<render::IFont>& font, float size, std::int32_t align);
    // Reads the window, "value_key", then ReadXml.
    explicit Text(const TiXmlElement* element);

    // "size", "text" (a localization key), "align" ("left", "right",
    // "center"; anything else is left), "font", and, without "text", the
    // element's text content as a localization key. A font that cannot be
    // loaded leaves none: the label then draws nothing.
    void ReadXml(const TiXmlElement* element);

    void Draw() override;

    Value GetTextValue() const;
    void SetTextValue(const Value& value);

    static Window* Create(const TiXmlElement* element);
    static void Register();

protected:
    // Its left and top are the point every layout starts from.
    math::Rect m_anchor;
    core::ptr<render::IFont> m_font;
    std::int32_t m_align = ALIGN_LEFT;
    // Handed to the font, which ignores it.
    float m_size = 0.0f;
    // Built from m_shownText in the window colour.
    core::ptr<render::TextMesh> m_mesh;
    std::string m_shownText;

private:
    void AddTextProperty();
    void SetLocalized(const std::string& key);
    void LayOut(const std::string& text);
};

} // namespace gui
