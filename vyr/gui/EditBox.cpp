/*
 * Turns keyboard and mouse records into edits of the label's text. HandleEvent dispatches to
 * Erase, Type or the focus, and both edits go through Publish, so the value, the context and
 * "on_change" are updated in one place. Update only toggles the caret flag. Draw shows the caret
 * only when that flag is set and the root window reports the focus on this box.
 */
#include "vyr/gui/EditBox.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/input/VirtualKeys.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"

#include <tinyxml.h>

namespace gui
{
namespace
{

constexpr std::uint32_t caretPeriod = 300;
constexpr float caretWidth = 4.0f;

} // namespace

EditBox::EditBox(const std::string& id, const math::Rect& rect,
                 const core::ptr<render::IFont>& font, float size, std::int32_t align)
    : Text(id, "", rect, font, size, align), m_caretTimer(caretPeriod)
{
    ReadXml(nullptr);
}

EditBox::EditBox(const TiXmlElement* element) : Text(element), m_caretTimer(caretPeriod)
{
    ReadXml(element);
}

// The root may be going itself, with this box in its tree.
EditBox::~EditBox()
{
    if (RootWindow* root = RootWindow::Existing())
    {
        root->RemoveFocus(this);
    }
}

void EditBox::ReadXml(const TiXmlElement* element)
{
    // Both constructors reset these, so the coded constructor ends enabled, unlimited and with the
    // caret hidden; an element can change only the limit and the focus.
    m_enabled = true;
    m_maxSize = -1;
    m_caretVisible = false;
    if (!element)
    {
        return;
    }
    if (const char* maxSize = element->Attribute("max_size"))
    {
        m_maxSize = static_cast<std::int32_t>(core::ToUInt(maxSize));
    }
    const char* focused = element->Attribute("focused");
    if (focused && core::ParseBool(focused))
    {
        RootWindow::Instance()->SetFocus(this);
    }
}

// The caret blinks on the system clock, whatever the frame rate.
void EditBox::Update()
{
    if (m_caretTimer.Check())
    {
        m_caretVisible = !m_caretVisible;
    }
}

void EditBox::HandleEvent(const Event& event)
{
    switch (event.type)
    {
    case Event::KEY_DOWN:
        // Other keys, and every KEY_UP record, leave the text alone.
        if (event.code == input::keys::Backspace)
        {
            Erase();
        }
        else if (event.code == input::keys::Enter)
        {
            FireHandler("on_enter");
        }
        break;
    case Event::CHAR:
        Type(event.character);
        break;
    case Event::BUTTON_DOWN:
        RootWindow::Instance()->SetFocus(this);
        break;
    default:
        break;
    }
}

// Characters are single bytes, so one byte is one character.
void EditBox::Erase()
{
    std::string text = GetValue().ToString();
    core::Log* log = core::Log::Instance();
    log->Printf("EditBox::Keydown %s (%i)", text.c_str(), static_cast<int>(text.size()));
    // An empty text returns before publishing, so Backspace on an empty box fires no "on_change".
    if (text.empty())
    {
        return;
    }
    text.pop_back();
    log->Printf("EditBox::Keydown ABs %s (%i)", text.c_str(), static_cast<int>(text.size()));
    Publish(text);
}

void EditBox::Type(char character)
{
    const std::string text = GetValue().ToString();
    // With max_size 3 the text "abc" takes no fourth character, while a limit of 0 or less lets
    // the text grow freely.
    if (m_maxSize > 0 && text.size() >= static_cast<std::size_t>(m_maxSize))
    {
        return;
    }
    Publish(text + character);
}

void EditBox::Publish(const std::string& text)
{
    // The value and "$" are stored before "on_change" fires, so the handler reads the new text
    // from either.
    SetValue(Value(text));
    core::Context::Instance()->Set("$", Value(text));
    FireHandler("on_change", text);
}

void EditBox::Draw()
{
    Text::Draw();
    if (m_caretVisible && RootWindow::Instance()->HasFocus(this))
    {
        DrawCaret();
    }
}

// After the laid-out text: its right end whatever the alignment, at the
// anchor while the text is empty.
void EditBox::DrawCaret()
{
    // The caret is filled whether or not BeginDraw accepted, and EndDraw is paired only with an
    // accepted BeginDraw.
    const bool accepted = BeginDraw();
    const float width = m_mesh ? m_mesh->GetWidth() : 0.0f;
    // For a text 40 wide, left alignment puts the caret at the anchor plus 40, centre alignment at
    // the anchor plus 20, and any other alignment at the anchor itself.
    float x = m_anchor.left;
    if (m_align == ALIGN_LEFT)
    {
        x += width;
    }
    else if (m_align == ALIGN_CENTER)
    {
        x += width * 0.5f;
    }
    m_renderer->PushWorld();
    m_renderer->MultiplyWorld(math::Matrix::Translation(x, m_anchor.top, 0.0f));
    m_renderer->FillRect(math::Rect(0.0f, 0.0f, caretWidth, m_size), m_color);
    m_renderer->PopWorld();
    if (accepted)
    {
        EndDraw();
    }
}

Window* EditBox::Create(const TiXmlElement* element)
{
    return new EditBox(element);
}

void EditBox::Register()
{
    WindowFactory::Instance()->Register("edit", &EditBox::Create);
    WindowFactory::Instance()->Register("editbox", &EditBox::Create);
}

} // namespace gui
