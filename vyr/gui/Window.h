#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/gui/Event.h"
#include "vyr/gui/Handler.h"
#include "vyr/gui/PropertyTable.h"
#include "vyr/gui/WindowList.h"
#include "vyr/gui/WindowState.h"
#include "vyr/math/Matrix.h"
#include "vyr/math/Rect.h"

#include <cstdint>
#include <map>
#include <string>

class TiXmlElement;

namespace render
{
class IRender;
}

namespace gui
{

class AffineAnimation;
struct Style;

// The base of every element of a screen: an id among its siblings, a
// rectangle in its parent's coordinates, named states with timed transitions,
// script handlers, properties, children and tooltips. Windows are shared
// through core::ptr and know no parent.
//
// Handlers run synchronously and may change the window tree, even release the
// window whose handler runs: whoever calls into a window of the tree holds a
// counted reference to it for the length of the call.
class Window
{
public:
    // No handler runs.
    Window(const std::string& id, const math::Rect& rect);
    // Reads the window attributes of a screen-file element, then fires
    // "on_init", before a subclass reads its own attributes.
    explicit Window(const TiXmlElement* element);
    virtual ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Brackets the children, drawn from the window's top-left corner, between
    // BeginDraw and EndDraw.
    virtual void Draw();
    // The children, then "on_update", then a step of the running transition.
    virtual void Update();
    // Nothing here.
    virtual void HandleEvent(const Event& event);

    // False, with nothing applied, when the renderer's level of detail is
    // outside the window's; otherwise applies the window's drawing state.
    // Every true is followed by exactly one EndDraw.
    bool BeginDraw();
    void EndDraw();

    // "id", "visible", "lod", "max_lod", "state_switch_time", "tabstop", the
    // rectangle, "handlers", "states", "tooltip" and "disabled_tooltip".
    void ReadXml(const TiXmlElement* element);
    // The file named by "filename" (then "on_load"), unless ignored;
    // otherwise a window for every child element whose tag is registered.
    void CreateChildren(const TiXmlElement* element, bool ignoreFileName);
    // The windows of a screen file, and the "handler" elements under its root.
    void LoadChildren(const std::string& fileName);
    // In front of the other children, renamed when a sibling has its id. An
    // empty pointer is ignored.
    void AddChild(const core::ptr<Window>& child);
    void ClearChildren();
    // A descendant by a path of ids joined by "/"; "tooltip" and
    // "disabled_tooltip" name the tooltip windows. Empty when not found.
    core::ptr<Window> FindChild(const std::string& path) const;

    // Every "handler" child with a "name": its "code", else its "function",
    // else its text.
    void ReadHandlers(const TiXmlElement* element);
    // Sets only the code of the named handler; code runs in preference to a
    // function.
    void SetHandler(const std::string& name, const std::string& code);
    // Sets only the function of the named handler.
    void SetHandlerFunction(const std::string& name, const std::string& function);
    // Evaluates the handler's code, or calls its function with the integer 0.
    // An unknown name does nothing; results and script errors stay with the
    // engine.
    void FireHandler(const std::string& name);
    // The same with a value: code finds it in the script global "$value", a
    // function gets it as its argument.
    void FireHandler(const std::string& name, float value);
    void FireHandler(const std::string& name, std::int32_t value);
    void FireHandler(const std::string& name, const std::string& value);
    // Binds each handler's code, here and below, to the functor it names.
    void BindFunctors();

    // Switches this window and all below it to the named state over the time
    // (0: at once). An unknown or current name leaves this window as it is
    // and still reaches the children.
    void SetState(const std::string& name, std::uint32_t time);
    // Over this window's "state_switch_time", for the children too.
    void SetState(const std::string& name);
    const WindowState& GetCurrentState() const { return m_currentState; }

    // UNSET when no property has the name.
    Value GetProperty(const std::string& name) const;
    // Ignored when no property has the name.
    void SetProperty(const std::string& name, const Value& value);

    // The screen rectangles of this window and all below it, from the
    // parent's screen rectangle.
    void Layout(const math::Rect& parentScreenRect);
    // The subtree's window with the smallest tab stop above `after`.
    core::ptr<Window> FindNextTabStop(std::int32_t after) const;
    // The subtree's window with the largest tab stop below `before`.
    core::ptr<Window> FindPreviousTabStop(std::int32_t before) const;

    // An extra transform applied around the window's drawing.
    void SetTransform(const math::Matrix& transform);
    // Puts the matrix before the transform already set.
    void MultiplyTransform(const math::Matrix& transform);
    void ResetTransform();
    const math::Matrix& GetTransform() const { return m_transform; }
    bool HasTransform() const { return m_hasTransform; }
    // Plays the appear animations of this window and all below it again from
    // their next draw.
    void RestartAnimation();

    const std::string& GetId() const { return m_id; }
    const math::Rect& GetRect() const { return m_rect; }
    void SetRect(const math::Rect& rect) { m_rect = rect; }
    // As of the last layout; all 0 before one.
    const math::Rect& GetScreenRect() const { return m_screenRect; }
    const math::Rect& GetInitialRect() const { return m_initialRect; }
    void SetInitialRect(const math::Rect& rect) { m_initialRect = rect; }
    // The point, in the parent's coordinates, lies in the rectangle, edges
    // included.
    bool Contains(const math::Point& point) const;

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Drawing is clipped to the rectangle.
    bool IsClipping() const { return m_clip; }
    // -1 for none.
    std::int32_t GetTabStop() const { return m_tabStop; }
    // A container that passes this window a button press gives it the mouse.
    bool CapturesOnPress() const { return m_captureOnPress; }

    // Shown by the parent container while the pointer is over this window:
    // the tooltip while it is enabled, else the disabled tooltip.
    const core::ptr<Window>& GetTooltip() const { return m_tooltip; }
    const core::ptr<Window>& GetDisabledTooltip() const { return m_disabledTooltip; }
    const core::ptr<Style>& GetStyle() const { return m_style; }
    const WindowList& GetChildren() const { return m_children; }

protected:
    math::Rect m_rect;
    bool m_visible = true;
    bool m_enabled = false;
    bool m_clip = false;
    bool m_captureOnPress = false;
    core::ptr<Window> m_tooltip;
    core::ptr<Style> m_style;
    PropertyTable m_properties;
    std::map<std::string, Handler> m_handlers;
    WindowList m_children;

private:
    friend class WindowList;

    void ReadStates(const TiXmlElement* states);
    void BeginAnimation(render::IRender& renderer);
    void AdvanceTransition();

    std::string m_id;
    math::Rect m_initialRect;
    math::Rect m_screenRect;

    std::uint32_t m_stateSwitchTime = 1000;
    std::uint32_t m_transitionTime = 1000;
    std::uint32_t m_transitionStart = 0;
    bool m_inTransition = false;
    WindowState m_currentState;
    WindowState m_fromState;
    WindowState m_toState;
    std::map<std::string, WindowState> m_states;

    std::int32_t m_tabStop = -1;
    std::uint32_t m_lod = 0;
    std::uint32_t m_maxLod = 10;
    bool m_hasTransform = false;
    math::Matrix m_transform;

    // The appear animation, played from the window's first draw.
    core::ptr<AffineAnimation> m_createAnimation;
    std::uint32_t m_createAnimationStart = 0;
    bool m_createAnimationStarted = false;

    core::ptr<Window> m_disabledTooltip;
};

} // namespace gui
