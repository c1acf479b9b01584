/*
 * Base window behaviour. The element constructor reads the attributes, the creation animation, the
 * handlers, the style, the states and the tooltips, then records the rectangle as the "default"
 * state and fires "on_init". States are named rectangles with an alpha: SetState either jumps to
 * one or starts a timed transition, which Update advances. BeginDraw and EndDraw push and pop the
 * animation, clip, transform and alpha in mirrored order. Handlers are script code or a function
 * name, fired by name with or without a value.
 */
#include "vyr/gui/Window.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/gui/Container.h"
#include "vyr/gui/StyleRegistry.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/gui/animation/AffineAnimation.h"
#include "vyr/io/Loader.h"
#include "vyr/io/StreamFunctions.h"
#include "vyr/render/Render.h"
#include "vyr/script/Engine.h"

#include <algorithm>
#include <tinyxml.h>
#include <vector>

namespace gui
{
namespace
{

const char* const defaultState = "default";

render::IRender* Renderer()
{
    return render::Render::Instance()->GetImplementation();
}

// A complete container built from the element's first child of that name.
core::ptr<Window> ReadTooltip(const TiXmlElement* element, const char* name)
{
    const TiXmlElement* tooltip = element->FirstChildElement(name);
    return tooltip ? core::ptr<Window>(new Container(tooltip)) : core::ptr<Window>();
}

// The element's own keys, or those of the animation file it names.
core::ptr<AffineAnimation> ReadAnimation(const TiXmlElement* element)
{
    // A "filename" wins over any keys written inline in the element.
    if (const char* fileName = element->Attribute("filename"))
    {
        return core::ptr<AffineAnimation>(
            new AffineAnimation(io::Loader::Instance()->Open(fileName)));
    }
    return core::ptr<AffineAnimation>(new AffineAnimation(element));
}

} // namespace

Window::Window(const std::string& id, const math::Rect& rect)
    : m_rect(rect), m_id(id), m_initialRect(rect), m_currentState(defaultState, rect, 1.0f),
      m_fromState(m_currentState), m_transform(math::Matrix::IDENTITY)
{
    // Every window has a "default" state, so SetState("default") can return it to the rectangle it
    // was built with.
    m_states[defaultState] = m_currentState;
}

Window::Window(const TiXmlElement* element) : Window("", math::Rect())
{
    ReadXml(element);
    // The window's own rectangle is its "default" state, whatever the file says.
    m_currentState = WindowState(defaultState, m_rect, m_currentState.alpha);
    m_fromState = m_currentState;
    // This replaces any "default" read from "states", its alpha included. The alpha is still 1
    // here, because ReadXml leaves the current state untouched.
    m_states[defaultState] = m_currentState;
    FireHandler("on_init");
    m_captureOnPress = false;
}

Window::~Window()
{
    core::Log::Instance()->Printf("DELETE Window #%s", m_id.c_str());
    // The children are released first, then the tooltips, which are held apart from the child
    // list.
    ClearChildren();
    m_disabledTooltip.Reset();
    m_tooltip.Reset();
}

void Window::ReadXml(const TiXmlElement* element)
{
    if (const char* id = element->Attribute("id"))
    {
        m_id = id;
    }
    if (const char* visible = element->Attribute("visible"))
    {
        m_visible = core::ParseBool(visible);
    }
    if (const char* lod = element->Attribute("lod"))
    {
        m_lod = core::ToUInt(lod);
    }
    if (const char* maxLod = element->Attribute("max_lod"))
    {
        m_maxLod = core::ToUInt(maxLod);
    }
    if (const char* switchTime = element->Attribute("state_switch_time"))
    {
        m_stateSwitchTime = core::ToUInt(switchTime);
    }
    if (const char* tabStop = element->Attribute("tabstop"))
    {
        m_tabStop = static_cast<std::int32_t>(core::ToUInt(tabStop));
    }
    // The rectangle is always replaced from the element, even when the element gives no position
    // attributes.
    m_rect = math::Rect(element);
    if (const TiXmlElement* animation = element->FirstChildElement("on_create_animation"))
    {
        m_createAnimation = ReadAnimation(animation);
    }
    // The initial rectangle and the transform are reset to match the element rather than the
    // constructor arguments.
    m_initialRect = m_rect;
    m_transform = math::Matrix::IDENTITY;
    if (const TiXmlElement* handlers = element->FirstChildElement("handlers"))
    {
        ReadHandlers(handlers);
    }
    if (const char* style = element->Attribute("style"))
    {
        // Styles come from the shared registry, so every window naming the same file shares one
        // record.
        m_style = StyleRegistry::Instance()->Get(style);
    }
    if (const TiXmlElement* states = element->FirstChildElement("states"))
    {
        ReadStates(states);
    }
    // A tooltip is replaced only when its element is found, so an absent element keeps any tooltip
    // already set.
    if (core::ptr<Window> tooltip = ReadTooltip(element, "tooltip"))
    {
        m_tooltip = tooltip;
    }
    if (core::ptr<Window> tooltip = ReadTooltip(element, "disabled_tooltip"))
    {
        m_disabledTooltip = tooltip;
    }
}

void Window::ReadStates(const TiXmlElement* states)
{
    for (const TiXmlElement* element = states->FirstChildElement(); element;
         element = element->NextSiblingElement())
    {
        const WindowState state(element);
        // A later state of the same name replaces the earlier one.
        m_states[state.name] = state;
        core::Log::Instance()->Printf("ading state %s for %s (alpha=%f)", state.name.c_str(),
                                      m_id.c_str(), static_cast<double>(state.alpha));
    }
}

void Window::CreateChildren(const TiXmlElement* element, bool ignoreFileName)
{
    const char* fileName = element->Attribute("filename");
    // When a file is followed, none of the element's own child elements are created. "on_load"
    // fires after the file's children and handlers are in place.
    if (fileName && !ignoreFileName)
    {
        LoadChildren(fileName);
        FireHandler("on_load");
        return;
    }
    const WindowFactory* factory = WindowFactory::Instance();
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        // Every child element goes through the factory, whatever its tag. AddChild skips an empty
        // result.
        AddChild(factory->Create(child));
    }
}

void Window::LoadChildren(const std::string& fileName)
{
    // Screen files being included right now: a file that includes itself, directly or
    // through others, would otherwise recurse until the stack runs out.
    static std::vector<std::string> s_including;
    if (std::find(s_including.begin(), s_including.end(), fileName) != s_including.end())
    {
        core::Log::Instance()->Write("Error loading gui: " + fileName + " : includes itself");
        return;
    }
    s_including.push_back(fileName);
    // The guard pops the name on every return below, the early ones included, so a failed load
    // does not block the file for good.
    const struct IncludeEnd
    {
        ~IncludeEnd() { s_including.pop_back(); }
    } includeEnd;

    const core::ptr<io::IStream> stream = io::Loader::Instance()->Open(fileName);
    if (!stream)
    {
        return;
    }
    TiXmlDocument document("gui");
    // Carriage returns are stripped before parsing, so both line-ending styles parse the same way.
    const std::string text = core::RemoveAll(io::ReadText(stream), "\r");
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (document.Error())
    {
        core::Log::Instance()->Write("Error loading gui: " + std::string(document.Value()) + " : " +
                                     document.ErrorDesc());
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("gui");
    if (!root)
    {
        return;
    }
    // Passing true stops the root's own "filename" from being followed. The root's handlers are
    // added to this window, not to a child.
    CreateChildren(root, true);
    ReadHandlers(root);
}

void Window::AddChild(const core::ptr<Window>& child)
{
    if (child)
    {
        m_children.Add(child);
    }
}

void Window::ClearChildren()
{
    m_children.Clear();
}

core::ptr<Window> Window::FindChild(const std::string& path) const
{
    // Example: "panel/ok" finds "panel" among the children, then "ok" inside it. "tooltip/x"
    // searches inside the tooltip, and any missing step gives an empty pointer.
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    core::ptr<Window> window;
    if (head == "tooltip")
    {
        window = m_tooltip;
    }
    else if (head == "disabled_tooltip")
    {
        window = m_disabledTooltip;
    }
    else
    {
        window = m_children.Find(head);
    }
    // A trailing slash, as in "panel/", returns panel itself.
    if (slash == std::string::npos || slash + 1 == path.size() || !window)
    {
        return window;
    }
    return window->FindChild(path.substr(slash + 1));
}

void Window::ReadHandlers(const TiXmlElement* element)
{
    for (const TiXmlElement* handler = element->FirstChildElement("handler"); handler;
         handler = handler->NextSiblingElement("handler"))
    {
        const char* name = handler->Attribute("name");
        if (!name)
        {
            continue;
        }
        // The code attribute is preferred, then the function, then the element's text. A handler
        // with none of them gets empty code.
        if (const char* code = handler->Attribute("code"))
        {
            SetHandler(name, code);
        }
        else if (const char* function = handler->Attribute("function"))
        {
            SetHandlerFunction(name, function);
        }
        else
        {
            const char* text = handler->GetText();
            SetHandler(name, text ? text : "");
        }
    }
}

void Window::SetHandler(const std::string& name, const std::string& code)
{
    // Setting code keeps any function already set under the name. FireHandler uses the code
    // whenever it is not empty.
    m_handlers[name].code = code;
}

void Window::SetHandlerFunction(const std::string& name, const std::string& function)
{
    m_handlers[name].function = function;
}

// Each form works on a copy of the handler: its code may replace the handlers
// or release this window.
void Window::FireHandler(const std::string& name)
{
    const auto found = m_handlers.find(name);
    if (found == m_handlers.end())
    {
        return;
    }
    const Handler handler = found->second;
    script::Engine* engine = script::Engine::Instance();
    if (!handler.code.empty())
    {
        engine->Eval(handler.code);
    }
    else if (!handler.function.empty())
    {
        // A function handler fired without a value gets the number 0 as its argument.
        engine->Call(handler.function, engine->CreateValue(0));
    }
}

namespace
{

template <class T>
void FireWithValue(const std::map<std::string, Handler>& handlers, const std::string& name,
                   const T& value)
{
    const auto found = handlers.find(name);
    if (found == handlers.end())
    {
        return;
    }
    const Handler handler = found->second;
    script::Engine* engine = script::Engine::Instance();
    const core::ptr<script::IValue> scriptValue = engine->CreateValue(value);
    if (!handler.code.empty())
    {
        // Code handlers read the value from the global "$value"; function handlers get it as their
        // argument.
        engine->SetGlobal("$value", scriptValue);
        engine->Eval(handler.code);
    }
    else if (!handler.function.empty())
    {
        engine->Call(handler.function, scriptValue);
    }
}

} // namespace

// The typed forms differ only in how the engine wraps the value.
void Window::FireHandler(const std::string& name, float value)
{
    FireWithValue(m_handlers, name, value);
}

void Window::FireHandler(const std::string& name, std::int32_t value)
{
    FireWithValue(m_handlers, name, value);
}

void Window::FireHandler(const std::string& name, const std::string& value)
{
    FireWithValue(m_handlers, name, value);
}

void Window::BindFunctors()
{
    const core::FunctorRegistry* registry = core::FunctorRegistry::Instance();
    for (auto& [name, handler] : m_handlers)
    {
        // Each functor is made from the handler's code text. The children then bind theirs in
        // turn.
        handler.functor = registry->Create(handler.code);
    }
    m_children.BindFunctors();
}

void Window::SetState(const std::string& name, std::uint32_t time)
{
    const auto found = m_states.find(name);
    // An unknown name, or the state already current, changes nothing here, but the children are
    // told in every case.
    if (name != m_currentState.name && found != m_states.end())
    {
        const WindowState& state = found->second;
        // A timed switch toward the state already being approached does not restart the
        // transition.
        const bool sameTarget = state.name == m_toState.name;
        if (time == 0)
        {
            // A time of zero jumps at once and ends any transition in progress.
            m_inTransition = false;
            m_currentState = state;
            m_fromState = m_currentState;
            if (!sameTarget)
            {
                m_toState = m_currentState;
            }
        }
        else if (!sameTarget)
        {
            m_inTransition = true;
            m_transitionStart = core::FrameTimer::Instance()->Now();
            m_fromState = m_currentState;
            m_toState = state;
            m_transitionTime = time;
        }
        // m_rect follows the current state: the new one after a jump, or the unchanged starting
        // one when a transition begins.
        m_rect = m_currentState.rect;
    }
    m_children.SetState(name, time);
}

void Window::SetState(const std::string& name)
{
    SetState(name, m_stateSwitchTime);
}

void Window::AdvanceTransition()
{
    // The unsigned subtraction keeps the elapsed time right across a wrap of the timer.
    const std::uint32_t elapsed = core::FrameTimer::Instance()->Now() - m_transitionStart;
    // Example: with a transition time of 200 and 50 elapsed, t is 0.25. At 200 or more the target
    // is taken exactly and the transition ends.
    const float t = static_cast<float>(elapsed) / static_cast<float>(m_transitionTime);
    if (t < 1.0f)
    {
        m_currentState = WindowState::Interpolate(m_fromState, m_toState, t);
    }
    else
    {
        m_inTransition = false;
        m_currentState = m_toState;
    }
    m_rect = m_currentState.rect;
}

Value Window::GetProperty(const std::string& name) const
{
    return m_properties.Get(name);
}

void Window::SetProperty(const std::string& name, const Value& value)
{
    m_properties.Set(name, value);
}

void Window::Layout(const math::Rect& parentScreenRect)
{
    m_screenRect = m_rect;
    // The screen position is the local rectangle offset by the parent's screen corner. The
    // children are laid out against this window's screen rectangle.
    m_screenRect.Offset(parentScreenRect.left, parentScreenRect.top);
    m_children.Layout(m_screenRect);
}

core::ptr<Window> Window::FindNextTabStop(std::int32_t after) const
{
    return m_children.FindNextTabStop(after);
}

core::ptr<Window> Window::FindPreviousTabStop(std::int32_t before) const
{
    return m_children.FindPreviousTabStop(before);
}

void Window::SetTransform(const math::Matrix& transform)
{
    m_transform = transform;
    m_hasTransform = true;
}

void Window::MultiplyTransform(const math::Matrix& transform)
{
    // The new matrix is the left operand of Multiply and the existing one the right. With none set
    // yet, it simply becomes the transform.
    m_transform = m_hasTransform ? math::Matrix::Multiply(transform, m_transform) : transform;
    m_hasTransform = true;
}

void Window::ResetTransform()
{
    m_transform = math::Matrix::IDENTITY;
    m_hasTransform = false;
}

void Window::RestartAnimation()
{
    // Clearing the flag makes the next BeginDraw take the current time as the animation's start.
    m_createAnimationStarted = false;
    m_children.RestartAnimation();
}

bool Window::BeginDraw()
{
    const auto lod = static_cast<std::uint32_t>(render::Render::Instance()->GetLod());
    // The window draws only while the renderer's level of detail lies within [m_lod, m_maxLod]. A
    // refusal pushes nothing, so EndDraw must not follow it.
    if (lod < m_lod || lod > m_maxLod)
    {
        return false;
    }
    render::IRender* renderer = Renderer();
    if (m_createAnimation)
    {
        // The pushes happen in the order animation, clip, transform, alpha, and EndDraw pops them
        // in reverse.
        BeginAnimation(*renderer);
    }
    if (m_clip)
    {
        renderer->PushClip();
        renderer->SetClipRect(m_rect);
    }
    if (m_hasTransform)
    {
        renderer->PushWorld();
        renderer->MultiplyWorld(m_transform);
    }
    // EndDraw tests the same alpha condition to decide whether to pop the colour.
    if (m_currentState.alpha != 1.0f)
    {
        renderer->PushColor();
        renderer->MultiplyAlpha(m_currentState.alpha);
    }
    return true;
}

// The animation turns and scales the window about its centre. Its colour is
// not pushed: EndDraw switches colour modulation off instead.
void Window::BeginAnimation(render::IRender& renderer)
{
    const std::uint32_t now = core::FrameTimer::Instance()->Now();
    if (!m_createAnimationStarted)
    {
        // The first frame drawn fixes the start, so the animation plays from its beginning when
        // the window is first seen, not when it was built.
        m_createAnimationStart = now;
        m_createAnimationStarted = true;
    }
    AffineAnimation::State state;
    m_createAnimation->Evaluate(now - m_createAnimationStart, state);
    const float centreX = (m_rect.left + m_rect.right) * 0.5f;
    const float centreY = (m_rect.top + m_rect.bottom) * 0.5f;
    renderer.PushWorld();
    // Translating to the centre, applying the animation and translating back makes it turn and
    // scale about the centre; a rectangle of 0..100 by 0..50 pivots at (50, 25).
    renderer.MultiplyWorld(math::Matrix::Translation(centreX, centreY, 0.0f));
    renderer.MultiplyWorld(state.matrix);
    renderer.MultiplyWorld(math::Matrix::Translation(-centreX, -centreY, 0.0f));
    renderer.MultiplyColor(state.color);
}

void Window::EndDraw()
{
    render::IRender* renderer = Renderer();
    if (m_currentState.alpha != 1.0f)
    {
        renderer->PopColor();
    }
    if (m_hasTransform)
    {
        renderer->PopWorld();
    }
    if (m_createAnimation)
    {
        renderer->PopWorld();
        renderer->ResetColor();
    }
    if (m_clip)
    {
        renderer->PopClip();
    }
}

void Window::Draw()
{
    if (!BeginDraw())
    {
        return;
    }
    if (!m_children.IsEmpty())
    {
        render::IRender* renderer = Renderer();
        renderer->PushWorld();
        // The children are drawn in this window's coordinates, offset by its rectangle's top-left
        // corner.
        renderer->MultiplyWorld(math::Matrix::Translation(m_rect.left, m_rect.top, 0.0f));
        m_children.Draw();
        renderer->PopWorld();
    }
    EndDraw();
}

void Window::Update()
{
    // The children update first, then "on_update" fires, and only then does the transition step,
    // so the handler sees the state from before this frame's step.
    m_children.Update();
    FireHandler("on_update");
    if (m_inTransition)
    {
        AdvanceTransition();
    }
}

void Window::HandleEvent(const Event&) {}

bool Window::Contains(const math::Point& point) const
{
    // The edges count as inside. The test uses the local rectangle, not the screen one.
    return point.x >= m_rect.left && point.x <= m_rect.right && point.y >= m_rect.top &&
           point.y <= m_rect.bottom;
}

} // namespace gui
