#pragma once

#include "vyr/core/Singleton.h"
#include "vyr/gui/Container.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gui
{

// The root of the window tree: a container over the 800 by 600 screen that
// holds every screen, the screen stack, and the frame's input. Screen files
// (root element "gui") are loaded into it; their top-level "handlers" are the
// root's own.
class RootWindow : public Container, public core::Singleton<RootWindow>
{
public:
    RootWindow();

    // With clear set, forgets the loaded files and clears the tree first.
    // Then notes the file, builds its windows over those already there,
    // replaces the root's handlers with the file's and fires "on_load". A file
    // that does not parse is logged and adds nothing.
    void Load(const std::string& fileName, bool clear);
    // Releases every window, collects script garbage and drops the cached
    // textures with the texture pages left without images.
    void Clear();
    // Saves the handlers and the names of the loaded files.
    void Push();
    // Rebuilds the screen saved last from its files, restores its handlers
    // and fires "on_pop"; nothing when nothing is saved.
    void Pop();

    // Turns the changes of the mouse and the keyboard into events for the
    // tree, then updates the tree.
    void Update() override;

    // The window gets every mouse record, measured from the top-left corner
    // of the rectangle, until ReleaseCapture.
    void SetCapture(const core::ptr<Window>& window, const math::Rect& origin);
    void ReleaseCapture();
    const core::ptr<Window>& GetCapture() const { return m_capture; }

    // Places the tooltip window with its top-left corner at the point (in
    // screen coordinates), turned over to stay on the screen; a window shown
    // anew plays its appear animation again. Drawn over the whole tree.
    void ShowTooltip(const core::ptr<Window>& tooltip, const math::Point& point);
    void HideTooltip();
    const core::ptr<Window>& GetShownTooltip() const { return m_shownTooltip; }

    // Whether a screen was loaded during this frame's update.
    bool IsTreeChanged() const { return m_treeChanged; }
    // Changes with every load and every clearing of the tree.
    std::uint32_t GetTreeVersion() const { return m_treeVersion; }

private:
    void PollButtons(const math::Point& pointer);
    void PollKeys(const math::Point& pointer);
    void PressKey(int key, const math::Point& pointer);
    void ReleaseKey(int key, const math::Point& pointer);

    std::array<bool, 3> m_buttonStates{};
    std::array<bool, 256> m_keyStates{};
    bool m_treeChanged = false;
    std::uint32_t m_treeVersion = 0;
    std::vector<std::map<std::string, Handler>> m_savedHandlers;
    std::vector<std::string> m_loadedFiles;
    std::vector<std::vector<std::string>> m_savedFileLists;
    core::ptr<Window> m_shownTooltip;
    core::ptr<Window> m_capture;
    math::Rect m_captureOrigin;
};

} // namespace gui
