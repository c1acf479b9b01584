#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "vyr/gui/Container.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TiXmlDocument;

namespace gui
{

// The root of the window tree: a container over the 800 by 600 screen that
// holds every screen, the two screen stacks and the frame's input. Screen
// files (root element "gui") are loaded into it; their top-level "handlers"
// are the root's own ("on_load", "on_esc", "on_pop", "on_update" and the
// like).
//
// Handlers run inside these operations and may call them again: every change
// of the tree is seen by the walks under way, which stop, and a window that is
// handling a record stays alive until its handling returns.
class RootWindow : public Container, public core::Singleton<RootWindow>
{
public:
    RootWindow();

    // With clear set, forgets the loaded files and the focus and clears the
    // tree first. Then notes the file, builds its windows over those already
    // there, replaces the root's handlers with the file's, binds functors,
    // lays the tree out and fires "on_load". A file that is missing or does
    // not parse is logged and changes nothing more.
    void Load(const std::string& fileName, bool clear);
    // The screen file parsed, with its root element "gui"; otherwise empty,
    // after the log line "Error loading gui: " with the file and the reason.
    static core::ptr<TiXmlDocument> ReadScreen(const std::string& fileName);
    // Releases every window, collects script garbage and drops the cached
    // textures with the texture pages left without images. The stacks, the
    // handlers and the focus stay.
    void Clear();
    // Saves the handlers and the names of the loaded files.
    void Push();
    // Rebuilds the screen saved last by Push from its files, restores the
    // handlers saved last and fires "on_pop"; nothing when nothing is saved.
    void Pop();
    // Saves the very windows of the screen, and the handlers.
    void Push2();
    // Brings back the windows saved last by Push2, restores the handlers
    // saved last and fires "on_pop"; nothing when nothing is saved.
    void Pop2();

    // Turns the changes of the mouse and the keyboard into records for the
    // tree, then updates the tree. A pointer outside the window leaves the
    // windows it was over, unless a window has captured it. On release, Tab
    // and Down move the pointer to the window with the next tab stop, Up to
    // the previous one, and Escape fires "on_esc"; Enter and Space press
    // mouse button 0 at the pointer and release it with the key.
    void Update() override;
    // The tree, then the tooltip over it.
    void Draw() override;

    // Whether the tree changed since the end of the last update.
    bool IsTreeChanged() const { return m_treeChanged; }
    // Changes with every change of the tree, also outside an update.
    std::uint32_t GetTreeVersion() const { return m_treeVersion; }

    // Keys and characters go to the windows of the focus list, in place of
    // the window under the pointer. The list does not own its windows: a
    // window that may be in it calls RemoveFocus when it is destroyed.
    void SetFocus(Window* window);
    void RemoveFocus(const Window* window);
    bool HasFocus(const Window* window) const;
    void CompactFocusList();
    // Moves the pointer to the centre of the window with the next (previous)
    // tab stop, wrapping around.
    void FocusNext();
    void FocusPrevious();

    // The window gets every mouse record until ReleaseCapture, measured from
    // the top-left corner of `origin` and, from the next frame on, of its own
    // screen rectangle; it gets a move every frame.
    void SetCapture(const core::ptr<Window>& window, const math::Rect& origin);
    void ReleaseCapture();
    const core::ptr<Window>& GetCapture() const { return m_capture; }

    // Places the tooltip window with its top-left corner at the point (in
    // screen coordinates), turned over to stay on the screen; a window shown
    // anew plays its appear animation again.
    void ShowTooltip(const core::ptr<Window>& tooltip, const math::Point& point);
    void HideTooltip();
    const core::ptr<Window>& GetShownTooltip() const { return m_shownTooltip; }

private:
    void MarkTreeChanged();
    void PollButtons(const math::Point& pointer);
    void PollKeys(const math::Point& pointer);
    void PressKey(int key, const math::Point& pointer);
    void ReleaseKey(int key, const math::Point& pointer);
    // A MOVE or a button record at the pointer: to the capture window, from
    // the corner of its origin, or else to the root.
    void SendMouse(std::uint32_t type, std::int32_t button, const math::Point& pointer);
    void DeliverToFocus(const Event& event);

    std::array<bool, 3> m_buttonStates{};
    std::array<bool, 256> m_keyStates{};
    bool m_treeChanged = false;
    std::uint32_t m_treeVersion = 0;
    std::vector<WindowList> m_savedChildLists;
    std::vector<std::map<std::string, Handler>> m_savedHandlers;
    std::vector<std::string> m_loadedFiles;
    std::vector<std::vector<std::string>> m_savedFileLists;
    std::vector<Window*> m_focusList;
    std::int32_t m_currentTabStop = -1;
    core::ptr<Window> m_shownTooltip;
    core::ptr<Window> m_capture;
    math::Rect m_captureOrigin;
};

} // namespace gui
