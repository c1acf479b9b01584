/*
 * Holds rows as their text plus two prebuilt meshes, one in the text colour and one in the
 * selection colour. Pointer events are turned into row indices by RowAt. MOVE and LEAVE update the
 * marked row; BUTTON_UP goes through Pick. Draw walks the rows top-down, one row height apart, and
 * DrawRow picks the mesh and the bar from the two indices. A font, row height or colour read after
 * rows were added only affects rows added later.
 */
#include "vyr/gui/ListBox.h"

#include "vyr/core/Text.h"
#include "vyr/gui/Resources.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/math/IntConversion.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"

#include <cmath>
#include <tinyxml.h>

namespace gui
{
namespace
{

// Used when the element has no "mark_color"; it is parsed by math::Color like any colour
// attribute.
const char* const defaultMarkColor = "ad64b0";

} // namespace

ListBox::ListBox(const std::string& id, const math::Rect& rect,
                 const core::ptr<render::IFont>& font, float size)
    : DrawableWindow(id, rect), m_font(font), m_size(size), m_textColor(1.0f, 1.0f, 1.0f),
      m_selectionColor(1.0f, 0.0f, 0.0f)
{
    // Set the same way ReadXml sets them for a box read from an element.
    m_enabled = true;
    m_clip = true;
}

ListBox::ListBox(const TiXmlElement* element)
    : DrawableWindow(element), core::Context::Link(element)
{
    ReadXml(element);
}

void ListBox::ReadXml(const TiXmlElement* element)
{
    m_enabled = true;
    m_clip = true;
    if (const char* font = element->Attribute("font"))
    {
        m_font = LoadFont(font);
    }
    if (const char* size = element->Attribute("size"))
    {
        m_size = core::ToFloat(size);
    }
    if (const char* color = element->Attribute("color"))
    {
        m_textColor = math::Color(color);
    }
    if (const char* color = element->Attribute("sel_color"))
    {
        m_selectionColor = math::Color(color);
    }
    const char* markColor = element->Attribute("mark_color");
    m_markColor = math::Color(markColor ? markColor : defaultMarkColor);
    // RowAt subtracts this translation from the pointer, so a zero translation makes rows start at
    // the rectangle's top.
    SetTransform(math::Matrix::Translation(0.0f, 0.0f, 0.0f));
}

void ListBox::Update() {}

void ListBox::HandleEvent(const Event& event)
{
    switch (event.type)
    {
    case Event::LEAVE:
        m_marked = none;
        break;
    case Event::MOVE:
        m_marked = RowAt(event.pos);
        break;
    case Event::BUTTON_UP:
        Pick(event.pos);
        break;
    default:
        break;
    }
}

// A row spans the whole width; the boundary between two rows belongs to the
// upper one. Without a row height there are no rows.
std::int32_t ListBox::RowAt(const math::Point& point) const
{
    if (m_size <= 0.0f)
    {
        return none;
    }
    const math::Matrix& transform = GetTransform();
    // Example: row height 20, top 100. A pointer at y 145 gives y 45, ceil(2.25) - 1 = 2, so row
    // 2. At y 140 it gives ceil(2) - 1 = 1, so the boundary goes to row 1. At y 100 it gives -1,
    // so none.
    const float y = point.y - transform.m[1][3] - m_rect.top;
    const float row = std::ceil(y / m_size) - 1.0f;
    // Written as a negation so that a NaN row also falls through to none.
    if (!(row >= 0.0f && row < static_cast<float>(m_items.size())))
    {
        return none;
    }
    return static_cast<std::int32_t>(row);
}

// OnSelect may rebuild the rows, so the text is read after it, and only
// when the selected row still exists.
void ListBox::Pick(const math::Point& point)
{
    const std::int32_t row = RowAt(point);
    if (row == none)
    {
        return;
    }
    m_selected = row;
    OnSelect();
    if (m_selected >= 0 && static_cast<std::size_t>(m_selected) < m_items.size())
    {
        FireHandler("on_change", m_items[m_selected].text);
    }
}

void ListBox::OnSelect() {}

// Without a font the rows have no text to show.
void ListBox::AddItem(const std::string& text)
{
    Item item{text, {}, {}};
    if (m_font)
    {
        // The font takes a whole size, cut towards zero: 18.7 becomes 18.
        const int size = math::TruncateToInt(m_size);
        // Both meshes are built once here, so drawing only chooses between them.
        item.normal = m_font->BuildText(text, size, m_textColor);
        item.highlighted = m_font->BuildText(text, size, m_selectionColor);
    }
    m_items.push_back(std::move(item));
}

void ListBox::Clear()
{
    m_items.clear();
    // Both indices are reset because they would otherwise point past the emptied list.
    m_selected = none;
    m_marked = none;
}

void ListBox::SelectItem(const std::string& text)
{
    for (std::size_t index = 0; index < m_items.size(); ++index)
    {
        if (m_items[index].text == text)
        {
            m_selected = static_cast<std::int32_t>(index);
            return;
        }
    }
}

void ListBox::RemoveItem(const std::string& text)
{
    // Only the first row with the text is removed.
    for (auto item = m_items.begin(); item != m_items.end(); ++item)
    {
        if (item->text == text)
        {
            m_items.erase(item);
            return;
        }
    }
}

void ListBox::RemoveItemAt(std::int32_t index)
{
    // Out-of-range indices, none included, are ignored, so RemoveSelected does nothing when no row
    // is selected.
    if (index >= 0 && static_cast<std::size_t>(index) < m_items.size())
    {
        m_items.erase(m_items.begin() + index);
    }
}

void ListBox::RemoveSelected()
{
    RemoveItemAt(m_selected);
}

// Rows are drawn even outside the level of detail, then unclipped.
void ListBox::Draw()
{
    const bool accepted = BeginDraw();
    if (m_size > 0.0f)
    {
        // Measured from the rectangle's top; DrawRow adds the top and left.
        float y = 0.0f;
        for (std::size_t row = 0; row < m_items.size(); ++row)
        {
            DrawRow(m_items[row], static_cast<std::int32_t>(row), y);
            y += m_size;
        }
    }
    // EndDraw only pairs with a BeginDraw that accepted the draw.
    if (accepted)
    {
        EndDraw();
    }
}

void ListBox::DrawRow(const Item& item, std::int32_t row, float y)
{
    // The push and pop keep each row's translation from piling onto the next row's.
    m_renderer->PushWorld();
    m_renderer->MultiplyWorld(math::Matrix::Translation(m_rect.left, m_rect.top + y, 0.0f));
    if (row == m_selected)
    {
        // In row-local units: the full window width, one row high.
        m_renderer->FillRect(math::Rect(0.0f, 0.0f, m_rect.Width(), m_size), m_markColor);
    }
    const core::ptr<render::TextMesh>& mesh =
        row == m_selected || row == m_marked ? item.highlighted : item.normal;
    // A row added without a font has no meshes and draws only its bar.
    if (mesh && mesh->GetBuffer())
    {
        m_renderer->DrawVertexBuffer(mesh->GetBuffer(), mesh->GetTexture());
    }
    m_renderer->PopWorld();
}

Window* ListBox::Create(const TiXmlElement* element)
{
    return new ListBox(element);
}

void ListBox::Register()
{
    // Makes "listbox" elements build through Create.
    WindowFactory::Instance()->Register("listbox", &ListBox::Create);
}

} // namespace gui
