/*
 * Holds a colour and the renderer for windows that draw themselves. Both constructors take the
 * render facade and its implementation once; the element constructor then reads the colour.
 */
#include "vyr/gui/DrawableWindow.h"

#include "vyr/core/Text.h"
#include "vyr/render/Render.h"

#include <tinyxml.h>
#include <utility>

namespace gui
{

DrawableWindow::DrawableWindow(const std::string& id, const math::Rect& rect)
    : Window(id, rect), m_renderFacade(render::Render::Instance()),
      m_renderer(m_renderFacade->GetImplementation())
{
}

DrawableWindow::DrawableWindow(const TiXmlElement* element)
    : Window(element), m_renderFacade(render::Render::Instance()),
      m_renderer(m_renderFacade->GetImplementation())
{
    ReadColor(element);
}

void DrawableWindow::ReadColor(const TiXmlElement* element)
{
    if (const char* color = element->Attribute("color"))
    {
        m_color = math::Color(color);
        return;
    }
    // Without "color", each component starts from the current colour, so color_a="0.5" alone gives
    // white at half alpha.
    const std::pair<const char*, float math::Color::*> components[] = {
        {"color_r", &math::Color::r},
        {"color_g", &math::Color::g},
        {"color_b", &math::Color::b},
        {"color_a", &math::Color::a},
    };
    for (const auto& [name, component] : components)
    {
        if (const char* value = element->Attribute(name))
        {
            m_color.*component = core::ToFloat(value);
        }
    }
}

} // namespace gui
