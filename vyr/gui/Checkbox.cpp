/*
 * Draws a check box from up to three state pictures and a check mark, all loaded from texture-name
 * attributes. The checked state and the toggling come from CheckableWindow.
 */
#include "vyr/gui/Checkbox.h"

#include "vyr/gui/Resources.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/render/IRender.h"

#include <tinyxml.h>
#include <utility>

namespace gui
{

Checkbox::Checkbox(const TiXmlElement* element) : CheckableWindow(element)
{
    // Tiles come from attributes only; unlike Button, no style is applied.
    ReadXml(element);
}

void Checkbox::ReadXml(const TiXmlElement* element)
{
    const std::pair<const char*, core::ptr<render::Tile>*> tiles[] = {
        {"default", &m_tiles[NORMAL]},
        {"active", &m_tiles[HOVER]},
        {"pressed", &m_tiles[PRESSED]},
        {"checkmark", &m_checkmark},
    };
    for (const auto& [name, tile] : tiles)
    {
        if (const char* texture = element->Attribute(name))
        {
            *tile = LoadTile(texture);
        }
    }
}

// Drawn whatever the level of detail.
void Checkbox::Draw()
{
    const bool accepted = BeginDraw();
    // The click state is checked against the array's range before it is used as an index.
    const bool known = m_clickState >= NORMAL && m_clickState <= PRESSED;
    if (known && m_tiles[m_clickState])
    {
        m_renderer->DrawTile(m_rect, *m_tiles[m_clickState]);
    }
    // Drawn after the state picture, so the check mark lies over it.
    if (m_checked == 1 && m_checkmark)
    {
        m_renderer->DrawTile(m_rect, *m_checkmark);
    }
    if (accepted)
    {
        EndDraw();
    }
}

void Checkbox::Update() {}

Window* Checkbox::Create(const TiXmlElement* element)
{
    return new Checkbox(element);
}

void Checkbox::Register()
{
    // Makes "checkbox" elements build through Create.
    WindowFactory::Instance()->Register("checkbox", &Checkbox::Create);
}

} // namespace gui
