/*
 * Maps screen-file tags to creator functions and builds windows from elements. Create looks up the
 * element's tag, wraps the raw window the creator returns in a counted pointer, and turns any
 * exception into a log line and an empty result.
 */
#include "vyr/gui/WindowFactory.h"

#include "vyr/core/Log.h"
#include "vyr/gui/Window.h"

#include <exception>
#include <tinyxml.h>

namespace gui
{
namespace
{

void LogFailure(const std::string& tag, const char* reason)
{
    core::Log::Instance()->Write("Error creating window <" + tag + ">: " + reason);
}

} // namespace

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
    try
    {
        // Ownership of the new window passes to the counted pointer here.
        return core::ptr<Window>(creator->second(element));
    }
    catch (const std::exception& error)
    {
        LogFailure(element->ValueStr(), error.what());
    }
    catch (...)
    {
        LogFailure(element->ValueStr(), "unknown error");
    }
    return {};
}

} // namespace gui
