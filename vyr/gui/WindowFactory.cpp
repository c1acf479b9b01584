#include "vyr/gui/WindowFactory.h"

#include "vyr/gui/Window.h"

#include <tinyxml.h>

namespace gui
{

void WindowFactory::Register(const std::string& tag, Creator creator)
{
    m_creators[tag] = creator;
}

core::ptr<Window> WindowFactory::Create(const TiXmlElement* element) const
{
    const auto creator = m_creators.find(element->ValueStr());
    if (creator == m_creators.end())
    {
        return {};
    }
    return core::ptr<Window>(creator->second(element));
}

} // namespace gui
