#include "vyr/gui/RootWindow.h"

#include "vyr/core/Log.h"
#include "vyr/input/Keyboard.h"
#include "vyr/input/Mouse.h"
#include "vyr/io/XmlCache.h"
#include "vyr/render/Render.h"
#include "vyr/render/TextureManager.h"
#include "vyr/script/Engine.h"

#include <tinyxml.h>

namespace gui
{
namespace
{

constexpr int enterKey = 13;
constexpr int escapeKey = 27;
constexpr int spaceKey = 32;

bool ClicksAtPointer(int key)
{
    return key == enterKey || key == spaceKey;
}

} // namespace

RootWindow::RootWindow() : Container("", math::Rect(0.0f, 0.0f, 800.0f, 600.0f)) {}

void RootWindow::Load(const std::string& fileName, bool clear)
{
    if (clear)
    {
        m_loadedFiles.clear();
        Clear();
    }
    m_loadedFiles.push_back(fileName);
    const core::ptr<TiXmlDocument> document = io::XmlCache::Instance()->Get(fileName);
    if (!document)
    {
        return;
    }
    if (document->Error())
    {
        core::Log::Instance()->Write("Error loading gui: " + std::string(document->Value()) +
                                     " : " + document->ErrorDesc());
        return;
    }
    const TiXmlElement* screen = document->FirstChildElement("gui");
    if (!screen)
    {
        return;
    }
    const math::Rect rect(screen);
    if (rect.Width() > 0.0f)
    {
        m_rect = rect;
    }
    CreateChildren(screen, false);
    m_handlers.clear();
    if (const TiXmlElement* handlers = screen->FirstChildElement("handlers"))
    {
        ReadHandlers(handlers);
    }
    FireHandler("on_load");
    m_treeChanged = true;
    ++m_treeVersion;
}

void RootWindow::Clear()
{
    m_loadedFiles.clear();
    script::Engine::Instance()->RunGC();
    ClearChildren();
    ++m_treeVersion;
    render::TextureManager::Instance()->Clear();
    if (render::IRender* renderer = render::Render::Instance()->GetImplementation())
    {
        renderer->ReleaseUnusedPages();
    }
}

void RootWindow::Push()
{
    m_savedHandlers.push_back(m_handlers);
    m_savedFileLists.push_back(m_loadedFiles);
}

void RootWindow::Pop()
{
    if (m_savedFileLists.empty())
    {
        return;
    }
    Clear();
    const std::vector<std::string> files = m_savedFileLists.back();
    for (const std::string& file : files)
    {
        Load(file, false);
    }
    // The loads' handlers may have pushed or popped in the meantime.
    if (!m_savedFileLists.empty())
    {
        m_savedFileLists.pop_back();
    }
    if (!m_savedHandlers.empty())
    {
        m_handlers = m_savedHandlers.back();
        m_savedHandlers.pop_back();
    }
    FireHandler("on_pop");
}

void RootWindow::SetCapture(const core::ptr<Window>& window, const math::Rect& origin)
{
    m_capture = window;
    m_captureOrigin = origin;
}

void RootWindow::ReleaseCapture()
{
    m_capture.Reset();
}

void RootWindow::ShowTooltip(const core::ptr<Window>& tooltip, const math::Point& point)
{
    const bool shownAnew = tooltip != m_shownTooltip;
    if (shownAnew)
    {
        m_shownTooltip = tooltip;
    }
    if (!m_shownTooltip)
    {
        return;
    }
    math::Rect rect = m_shownTooltip->GetRect();
    rect.MoveTo(point.x, point.y);
    if (rect.right > m_rect.right)
    {
        rect.Offset(-rect.Width(), -rect.Height());
    }
    if (rect.top < 0.0f)
    {
        rect.Offset(0.0f, rect.Height());
    }
    m_shownTooltip->SetRect(rect);
    if (shownAnew)
    {
        m_shownTooltip->RestartAnimation();
    }
}

void RootWindow::HideTooltip()
{
    m_shownTooltip.Reset();
}

void RootWindow::Update()
{
    const input::Mouse* mouse = input::Mouse::Instance();
    const math::Point pointer(static_cast<float>(mouse->GetX()), static_cast<float>(mouse->GetY()));
    HandleEvent(Event(Event::MOVE, pointer, pointer));
    PollButtons(pointer);
    for (const char character : input::Keyboard::Instance()->GetTypedText())
    {
        HandleEvent(Event(Event::CHAR, character));
    }
    PollKeys(pointer);
    Container::Update();
    m_treeChanged = false;
}

// Each state is noted before its event goes out: a handler of the event may
// update the tree again (a scene switch draws frames of its own), and that
// update must not report the same change twice.
void RootWindow::PollButtons(const math::Point& pointer)
{
    const input::Mouse* mouse = input::Mouse::Instance();
    for (int button = 0; button < static_cast<int>(m_buttonStates.size()); ++button)
    {
        const bool down = mouse->GetButton(button);
        if (down == m_buttonStates[button])
        {
            continue;
        }
        m_buttonStates[button] = down;
        HandleEvent(Event(down ? Event::BUTTON_DOWN : Event::BUTTON_UP, button, pointer));
    }
}

void RootWindow::PollKeys(const math::Point& pointer)
{
    const input::Keyboard* keyboard = input::Keyboard::Instance();
    for (int key = 0; key < static_cast<int>(m_keyStates.size()); ++key)
    {
        const bool down = keyboard->IsKeyDown(key);
        if (down == m_keyStates[key])
        {
            continue;
        }
        m_keyStates[key] = down;
        if (down)
        {
            PressKey(key, pointer);
        }
        else
        {
            ReleaseKey(key, pointer);
        }
    }
}

void RootWindow::PressKey(int key, const math::Point& pointer)
{
    if (ClicksAtPointer(key))
    {
        HandleEvent(Event(Event::BUTTON_DOWN, 0, pointer));
    }
    core::Log::Instance()->Printf("KEYDOWN %i", key);
    HandleEvent(Event(Event::KEY_DOWN, key));
}

void RootWindow::ReleaseKey(int key, const math::Point& pointer)
{
    if (ClicksAtPointer(key))
    {
        HandleEvent(Event(Event::BUTTON_UP, 0, pointer));
    }
    else if (key == escapeKey)
    {
        FireHandler("on_esc");
    }
    HandleEvent(Event(Event::KEY_UP, key));
}

} // namespace gui
