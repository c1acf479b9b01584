#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"

#include <map>
#include <string>

class TiXmlElement;

namespace gui
{

class Window;

// Window classes by screen-file tag (exact, case-sensitive). Filled at
// start-up.
class WindowFactory : public core::Singleton<WindowFactory>
{
public:
    // Makes a new window of one class from its element.
    using Creator = Window* (*)(const TiXmlElement* element);

    // The last registration of a tag wins.
    void Register(const std::string& tag, Creator creator);

    // A new window of the class registered for the element's tag; empty when
    // the tag is not registered. A construction that throws is logged as
    // "Error creating window <tag>: " and the reason, and gives no window.
    core::ptr<Window> Create(const TiXmlElement* element) const;

private:
    std::map<std::string, Creator> m_creators;
};

} // namespace gui
