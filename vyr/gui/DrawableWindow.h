#pragma once

#include "vyr/gui/Window.h"
#include "vyr/math/Color.h"

namespace render
{
class IRender;
class Render;
} // namespace render

namespace gui
{

// A window that draws something of its own, in its colour, through the
// renderer installed when it was built. Drawn alone it shows only its
// children.
class DrawableWindow : public Window
{
public:
    // White.
    DrawableWindow(const std::string& id, const math::Rect& rect);
    // The window attributes ("on_init" runs before the colour is read), then
    // the colour.
    explicit DrawableWindow(const TiXmlElement* element);

    // "color" as hexadecimal RRGGBB or RRGGBBAA; without it each of
    // "color_r", "color_g", "color_b", "color_a" that is present, as a
    // decimal number, unclamped.
    void ReadColor(const TiXmlElement* element);

    const math::Color& GetColor() const { return m_color; }
    void SetColor(const math::Color& color) { m_color = color; }

protected:
    render::Render* m_renderFacade;
    render::IRender* m_renderer;
    math::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace gui
