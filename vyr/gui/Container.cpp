#include "vyr/gui/Container.h"

#include "vyr/core/Text.h"
#include "vyr/gui/WindowFactory.h"

#include <tinyxml.h>

namespace gui
{

Container::Container(const std::string& id, const math::Rect& rect) : Window(id, rect)
{
    m_enabled = true;
    m_clip = true;
}

Container::Container(const TiXmlElement* element) : Window(element)
{
    m_enabled = true;
    m_clip = true;
    if (const char* clip = element->Attribute("clip"))
    {
        m_clip = core::ParseBool(clip);
    }
    CreateChildren(element, false);
}

void Container::Draw()
{
    if (m_visible)
    {
        Window::Draw();
    }
}

void Container::Update()
{
    if (m_enabled)
    {
        Window::Update();
    }
}

Window* Container::Create(const TiXmlElement* element)
{
    return new Container(element);
}

void Container::Register()
{
    WindowFactory::Instance()->Register("container", &Container::Create);
}

} // namespace gui
