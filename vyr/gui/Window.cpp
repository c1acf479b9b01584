#include "vyr/gui/Window.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/io/Loader.h"
#include "vyr/io/StreamFunctions.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/Render.h"
#include "vyr/script/Engine.h"

#include <algorithm>
#include <tinyxml.h>
#include <vector>

namespace gui
{
namespace
{

render::IRender* Renderer()
{
    return render::Render::Instance()->GetImplementation();
}

} // namespace

Window::Window(const std::string& id, const math::Rect& rect) : m_rect(rect), m_id(id) {}

Window::Window(const TiXmlElement* element)
{
    ReadXml(element);
    FireHandler("on_init");
}

Window::~Window()
{
    core::Log::Instance()->Printf("DELETE Window #%s", m_id.c_str());
    ClearChildren();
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
    m_rect = math::Rect(element);
    if (const TiXmlElement* handlers = element->FirstChildElement("handlers"))
    {
        ReadHandlers(handlers);
    }
}

void Window::CreateChildren(const TiXmlElement* element, bool ignoreFileName)
{
    const char* fileName = element->Attribute("filename");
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
    m_handlers[name].code = code;
}

void Window::SetHandlerFunction(const std::string& name, const std::string& function)
{
    m_handlers[name].function = function;
}

void Window::FireHandler(const std::string& name)
{
    const auto found = m_handlers.find(name);
    if (found == m_handlers.end())
    {
        return;
    }
    // A copy: the code may replace the handlers or release this window.
    const Handler handler = found->second;
    script::Engine* engine = script::Engine::Instance();
    if (!handler.code.empty())
    {
        engine->Eval(handler.code);
    }
    else if (!handler.function.empty())
    {
        engine->Call(handler.function, engine->CreateValue(0));
    }
}

bool Window::BeginDraw()
{
    const auto lod = static_cast<std::uint32_t>(render::Render::Instance()->GetLod());
    if (lod < m_lod || lod > m_maxLod)
    {
        return false;
    }
    if (m_clip)
    {
        Renderer()->PushClip();
        Renderer()->SetClipRect(m_rect);
    }
    return true;
}

void Window::EndDraw()
{
    if (m_clip)
    {
        Renderer()->PopClip();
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
        renderer->MultiplyWorld(math::Matrix::Translation(m_rect.left, m_rect.top, 0.0f));
        m_children.Draw();
        renderer->PopWorld();
    }
    EndDraw();
}

void Window::Update()
{
    m_children.Update();
    FireHandler("on_update");
}

void Window::HandleEvent(const Event&) {}

bool Window::Contains(const math::Point& point) const
{
    return point.x >= m_rect.left && point.x <= m_rect.right && point.y >= m_rect.top &&
           point.y <= m_rect.bottom;
}

} // namespace gui
