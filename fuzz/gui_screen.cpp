// layer: vyr_gui
// Reads arbitrary bytes as a screen element and builds its window tree, then
// routes pointer records through it, switches its states and updates it. The
// loader has no sources and no script engine is installed, so includes find
// nothing and handlers do nothing.
#include "vyr/core/Text.h"
#include "vyr/gui/Container.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/WindowTypes.h"
#include "vyr/io/Loader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <tinyxml.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    io::Loader::Instance()->ClearSources();
    gui::RegisterWindowTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text =
        core::RemoveAll(std::string(reinterpret_cast<const char*>(data), size), "\r");
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    const TiXmlElement* element = document.RootElement();
    if (!element)
    {
        return 0;
    }
    const core::ptr<gui::Window> screen(new gui::Container(element));
    screen->Layout(math::Rect(0.0f, 0.0f, 800.0f, 600.0f));
    for (const math::Point point : {math::Point(5.0f, 5.0f), math::Point(50.0f, 20.0f),
                                    math::Point(400.0f, 300.0f), math::Point(-1.0f, -1.0f)})
    {
        screen->HandleEvent(gui::Event(gui::Event::MOVE, point, point));
        screen->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, point));
        screen->HandleEvent(gui::Event(gui::Event::KEY_DOWN, 13));
        screen->HandleEvent(gui::Event(gui::Event::BUTTON_UP, 0, point));
    }
    screen->HandleEvent(gui::Event(gui::Event::LEAVE));
    for (const char* state : {"default", "", "hover", "open"})
    {
        screen->SetState(state, 0);
        screen->SetState(state);
    }
    screen->FindNextTabStop(-1);
    screen->FindPreviousTabStop(999999);
    screen->FindChild("tooltip/a/b");
    screen->Update();
    gui::RootWindow::Instance()->ReleaseCapture();
    gui::RootWindow::Instance()->HideTooltip();
    return 0;
}
