/*
 * The root of the window tree. It loads screen files and keeps two stacks of screens: Push and Pop
 * reload saved file lists, while Push2 and Pop2 restore the saved child windows themselves. Each
 * Update polls the mouse and keyboard and turns every change into an event. Events go to the
 * captured window, the tree or the focus list, and the children update afterwards. Tab stops move
 * the pointer, and the tooltip is drawn last.
 */
#include "vyr/gui/RootWindow.h"

#include "vyr/core/Log.h"
#include "vyr/input/Keyboard.h"
#include "vyr/input/Mouse.h"
#include "vyr/input/VirtualKeys.h"
#include "vyr/io/XmlCache.h"
#include "vyr/math/IntConversion.h"
#include "vyr/render/Render.h"
#include "vyr/render/TextureManager.h"
#include "vyr/script/Engine.h"

#include <algorithm>
#include <tinyxml.h>

namespace gui
{
namespace
{

constexpr std::int32_t leftButton = 0;

bool ClicksAtPointer(int key)
{
    // Enter and Space act as a left click at the pointer.
    return key == input::keys::Enter || key == input::keys::Space;
}

// A counted reference to a window of the tree below the list, found by its
// address; empty when the window is not there.
core::ptr<Window> FindHeld(const WindowList& list, const Window* window)
{
    // A depth-first search that returns the first match.
    for (const core::ptr<Window>& child : list.GetWindows())
    {
        if (child.Get() == window)
        {
            return child;
        }
        if (core::ptr<Window> found = FindHeld(child->GetChildren(), window))
        {
            return found;
        }
    }
    return {};
}

// The centre of the rectangle, in whole units towards zero, held within the
// integer range.
std::pair<int, int> Centre(const math::Rect& rect)
{
    return {math::TruncateToInt((rect.left + rect.right) * 0.5f),
            math::TruncateToInt((rect.top + rect.bottom) * 0.5f)};
}

} // namespace

// The default size holds until a screen gives a positive width.
RootWindow::RootWindow() : Container("", math::Rect(0.0f, 0.0f, 800.0f, 600.0f)) {}

void RootWindow::Load(const std::string& fileName, bool clear)
{
    if (clear)
    {
        m_loadedFiles.clear();
        m_focusList.clear();
        Clear();
    }
    // Recorded before reading, so a file that fails to load stays in the list that Push saves.
    m_loadedFiles.push_back(fileName);
    const core::ptr<TiXmlDocument> document = ReadScreen(fileName);
    if (!document)
    {
        return;
    }
    const TiXmlElement* screen = document->FirstChildElement("gui");
    const math::Rect rect(screen);
    // A screen without a positive width keeps the current rectangle.
    if (rect.Width() > 0.0f)
    {
        m_rect = rect;
    }
    CreateChildren(screen, false);
    // Handlers of earlier screens are dropped; a file without "handlers" leaves none.
    m_handlers.clear();
    if (const TiXmlElement* handlers = screen->FirstChildElement("handlers"))
    {
        ReadHandlers(handlers);
    }
    BindFunctors();
    Layout(math::Rect());
    // Fired after layout, so its handlers see placed windows.
    FireHandler("on_load");
    MarkTreeChanged();
}

core::ptr<TiXmlDocument> RootWindow::ReadScreen(const std::string& fileName)
{
    const core::ptr<TiXmlDocument> document = io::XmlCache::Instance()->Get(fileName);
    std::string reason;
    if (!document)
    {
        reason = "not found";
    }
    else if (document->Error())
    {
        reason = document->ErrorDesc();
    }
    else if (!document->FirstChildElement("gui"))
    {
        reason = "no gui element";
    }
    if (reason.empty())
    {
        return document;
    }
    core::Log::Instance()->Write("Error loading gui: " + fileName + " : " + reason);
    return {};
}

// Every change of the children ends the walks under way, also those of a
// clearing that no load follows.
void RootWindow::Clear()
{
    m_loadedFiles.clear();
    script::Engine::Instance()->RunGC();
    ClearChildren();
    MarkTreeChanged();
    // The texture cache is emptied after the children that used it are gone.
    render::TextureManager::Instance()->Clear();
    if (render::IRender* renderer = render::Render::Instance()->GetImplementation())
    {
        renderer->ReleaseUnusedPages();
    }
}

void RootWindow::MarkTreeChanged()
{
    m_treeChanged = true;
    // The version only grows, so a walk can tell whether the tree changed since it began.
    ++m_treeVersion;
}

void RootWindow::Push()
{
    // Push and Push2 share the handler stack, so pops must mirror the pushes in order.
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
    // Copied, because the loads may change the stack.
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
    // The hovered window belonged to the cleared tree.
    m_hovered.Reset();
    FireHandler("on_pop");
}

void RootWindow::Push2()
{
    // The windows themselves are kept, so Pop2 restores them without reading any file.
    m_savedChildLists.push_back(m_children);
    m_savedHandlers.push_back(m_handlers);
}

void RootWindow::Pop2()
{
    if (m_savedChildLists.empty())
    {
        return;
    }
    Clear();
    // Clear has emptied the file list, so the restored screen has none.
    m_children = m_savedChildLists.back();
    if (!m_savedHandlers.empty())
    {
        m_handlers = m_savedHandlers.back();
        m_savedHandlers.pop_back();
    }
    m_savedChildLists.pop_back();
    m_hovered.Reset();
    FireHandler("on_pop");
}

void RootWindow::Update()
{
    const input::Mouse* mouse = input::Mouse::Instance();
    const math::Point pointer(static_cast<float>(mouse->GetX()), static_cast<float>(mouse->GetY()));
    if (m_capture)
    {
        // While a window holds the capture, layout runs every frame and the origin is refreshed
        // from the window's screen rectangle.
        Layout(math::Rect());
        m_captureOrigin = m_capture->GetScreenRect();
    }
    // A captured window keeps receiving moves even with the pointer outside.
    if (mouse->IsOutsideWindow() && !m_capture)
    {
        // Out of the window the pointer is over none of the windows.
        HandleEvent(Event(Event::LEAVE));
    }
    else
    {
        SendMouse(Event::MOVE, -1, pointer);
    }
    // Order: move, buttons, typed characters, keys, then the children's update.
    PollButtons(pointer);
    for (const char character : input::Keyboard::Instance()->GetTypedText())
    {
        DeliverToFocus(Event(Event::CHAR, character));
    }
    PollKeys(pointer);
    Container::Update();
    // Cleared only after the whole update has run.
    m_treeChanged = false;
}

void RootWindow::SendMouse(std::uint32_t type, std::int32_t button, const math::Point& pointer)
{
    // Held locally, so a handler that releases the capture cannot destroy the window mid-call.
    const core::ptr<Window> capture = m_capture;
    if (!capture)
    {
        HandleEvent(type == Event::MOVE ? Event(type, pointer, pointer)
                                        : Event(type, button, pointer));
        return;
    }
    // Example: origin left 200, top 100, pointer (250, 130): the captured window gets (50, 30).
    const math::Point local(pointer.x - m_captureOrigin.left, pointer.y - m_captureOrigin.top);
    capture->HandleEvent(type == Event::MOVE ? Event(type, local, local)
                                             : Event(type, button, local));
}

// Each state is noted before its record goes out: a handler of the record may
// update the tree again (a scene switch draws frames of its own), and that
// update must not report the same change twice.
void RootWindow::PollButtons(const math::Point& pointer)
{
    const input::Mouse* mouse = input::Mouse::Instance();
    // Only as many buttons as the state array holds are polled.
    for (int button = 0; button < static_cast<int>(m_buttonStates.size()); ++button)
    {
        const bool down = mouse->GetButton(button);
        if (down == m_buttonStates[button])
        {
            continue;
        }
        m_buttonStates[button] = down;
        SendMouse(down ? Event::BUTTON_DOWN : Event::BUTTON_UP, button, pointer);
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
        // Sent to the tree, not to a captured window; the key still goes to the focus list below.
        HandleEvent(Event(Event::BUTTON_DOWN, leftButton, pointer));
    }
    core::Log::Instance()->Printf("KEYDOWN %i", key);
    DeliverToFocus(Event(Event::KEY_DOWN, key));
}

void RootWindow::ReleaseKey(int key, const math::Point& pointer)
{
    // Tab and Down both step forward, on release; every key up still reaches the focus list.
    if (key == input::keys::Tab || key == input::keys::Down)
    {
        FocusNext();
    }
    else if (key == input::keys::Up)
    {
        FocusPrevious();
    }
    else if (ClicksAtPointer(key))
    {
        HandleEvent(Event(Event::BUTTON_UP, leftButton, pointer));
    }
    else if (key == input::keys::Escape)
    {
        FireHandler("on_esc");
    }
    DeliverToFocus(Event(Event::KEY_UP, key));
}

// The focus list does not own its windows: each is held through a reference
// found in the tree while it handles the record, so that a handler which
// clears the screen cannot destroy it under its own feet.
void RootWindow::DeliverToFocus(const Event& event)
{
    if (m_focusList.empty())
    {
        HandleEvent(event);
        return;
    }
    // The size is re-read each pass, so handlers may change the list during delivery.
    for (std::size_t index = 0; index < m_focusList.size(); ++index)
    {
        // Entries emptied by RemoveFocus are skipped here and compacted after the loop.
        if (Window* window = m_focusList[index])
        {
            const core::ptr<Window> held = FindHeld(m_children, window);
            window->HandleEvent(event);
        }
    }
    CompactFocusList();
}

void RootWindow::SetFocus(Window* window)
{
    // Replaces the whole list with this one window.
    m_focusList.assign(1, window);
}

void RootWindow::RemoveFocus(const Window* window)
{
    // Only the first entry is emptied, and it is left in place so a delivery loop under way keeps
    // its indices.
    const auto found = std::find(m_focusList.begin(), m_focusList.end(), window);
    if (found != m_focusList.end())
    {
        *found = nullptr;
    }
}

bool RootWindow::HasFocus(const Window* window) const
{
    return std::find(m_focusList.begin(), m_focusList.end(), window) != m_focusList.end();
}

void RootWindow::CompactFocusList()
{
    m_focusList.erase(std::remove(m_focusList.begin(), m_focusList.end(), nullptr),
                      m_focusList.end());
}

void RootWindow::FocusNext()
{
    core::ptr<Window> found = FindNextTabStop(m_currentTabStop);
    if (!found)
    {
        // With no later stop, the search starts again from the beginning.
        found = FindNextTabStop(-1);
    }
    if (found)
    {
        // Moving the pointer to the window's centre lets hover and the Enter or Space click follow
        // the focus.
        const auto [x, y] = Centre(found->GetScreenRect());
        input::Mouse::Instance()->SetPosition(x, y);
        m_currentTabStop = found->GetTabStop();
    }
}

void RootWindow::FocusPrevious()
{
    core::ptr<Window> found = FindPreviousTabStop(m_currentTabStop);
    if (!found)
    {
        // With no earlier stop, the search starts again from 999999 and so wraps to the end.
        found = FindPreviousTabStop(999999);
    }
    if (found)
    {
        const auto [x, y] = Centre(found->GetScreenRect());
        input::Mouse::Instance()->SetPosition(x, y);
        m_currentTabStop = found->GetTabStop();
    }
}

void RootWindow::SetCapture(const core::ptr<Window>& window, const math::Rect& origin)
{
    m_capture = window;
    // Update replaces this origin each frame while the capture is held.
    m_captureOrigin = origin;
}

void RootWindow::ReleaseCapture()
{
    m_capture.Reset();
}

void RootWindow::ShowTooltip(const core::ptr<Window>& tooltip, const math::Point& point)
{
    // The same tooltip is only moved; a new one also restarts its animation.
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
        // Example: root right 800, tooltip 150 by 40 at (700, 300). The box would span 700 to 850,
        // so it flips to 550 to 700 and its top goes to 260.
        rect.Offset(-rect.Width(), -rect.Height());
    }
    if (rect.top < 0.0f)
    {
        // Pushed back down by its height if it now starts above the screen.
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

void RootWindow::Draw()
{
    // Drawn after the children, so it lies over them; the local copy keeps it alive while it
    // draws.
    Container::Draw();
    if (const core::ptr<Window> tooltip = m_shownTooltip)
    {
        tooltip->Draw();
    }
}

} // namespace gui
