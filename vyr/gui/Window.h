#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/gui/Event.h"
#include "vyr/gui/Handler.h"
#include "vyr/gui/WindowList.h"
#include "vyr/math/Rect.h"

#include <cstdint>
#include <map>
#include <string>

class TiXmlElement;

namespace gui
{

// The base of every element of a screen: an id among its siblings, a
// rectangle in its parent's coordinates, flags, script handlers and the
// children. Windows are shared through core::ptr.
class Window
{
public:
    // No handler runs.
    Window(const std::string& id, const math::Rect& rect);
    // Reads the window attributes of a screen-file element, then fires
    // "on_init" (before a subclass reads its own attributes).
    explicit Window(const TiXmlElement* element);
    virtual ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    virtual void Draw();
    // The children, then the handler "on_update".
    virtual void Update();
    virtual void HandleEvent(const Event& event);

    // Reads "id", "visible", "lod", "max_lod", the rectangle and "handlers".
    void ReadXml(const TiXmlElement* element);
    // The file named by "filename" (then "on_load"), unless ignored; otherwise
    // a window for every child element whose tag is registered.
    void CreateChildren(const TiXmlElement* element, bool ignoreFileName);
    // The windows of a screen file, and the "handler" elements under its root.
    void LoadChildren(const std::string& fileName);
    // An empty pointer is ignored.
    void AddChild(const core::ptr<Window>& child);
    void ClearChildren();

    // Every "handler" child with a "name": its "code", else its "function",
    // else its text.
    void ReadHandlers(const TiXmlElement* element);
    // Sets only the code of the named handler.
    void SetHandler(const std::string& name, const std::string& code);
    // Sets only the function of the named handler; code, when set, wins.
    void SetHandlerFunction(const std::string& name, const std::string& function);
    // Evaluates the handler's code, or calls its function with the integer 0;
    // an unknown name does nothing. The handler may destroy this window: the
    // caller holds a reference while it runs.
    void FireHandler(const std::string& name);

    // False, with nothing pushed, when the window is outside its level of
    // detail; otherwise pushes its clip. Every true is followed by EndDraw.
    bool BeginDraw();
    void EndDraw();

    const std::string& GetId() const { return m_id; }
    const math::Rect& GetRect() const { return m_rect; }
    void SetRect(const math::Rect& rect) { m_rect = rect; }
    // Edges included.
    bool Contains(const math::Point& point) const;
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const WindowList& GetChildren() const { return m_children; }

protected:
    math::Rect m_rect;
    bool m_visible = true;
    bool m_enabled = false;
    bool m_clip = false;
    std::map<std::string, Handler> m_handlers;

private:
    friend class WindowList;

    std::string m_id;
    std::uint32_t m_lod = 0;
    std::uint32_t m_maxLod = 10;
    WindowList m_children;
};

} // namespace gui
