/*
 * Maps keys to tiles from the "image" children and draws whichever tile matches the bound value.
 * ReadXml and OnChange both refresh the link first and then look up the value.
 */
#include "vyr/gui/ImageBox.h"

#include "vyr/gui/Resources.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/render/IRender.h"

#include <tinyxml.h>

namespace gui
{

ImageBox::ImageBox(const TiXmlElement* element)
    : DrawableWindow(element), core::Context::Link(element)
{
    ReadXml(element);
}

void ImageBox::ReadXml(const TiXmlElement* element)
{
    for (const TiXmlElement* image = element->FirstChildElement("image"); image;
         image = image->NextSiblingElement("image"))
    {
        if (const char* key = image->Attribute("key"))
        {
            m_tiles[key] = ReadTile(image);
        }
    }
    // Named with its class because both bases declare an Update. This calls the link's Update,
    // before GetValue reads the bound value.
    core::Context::Link::Update();
    ShowKey(GetValue().ToString());
}

void ImageBox::OnChange()
{
    core::Context::Link::Update();
    ShowKey(GetValue().ToString());
}

void ImageBox::ShowKey(const std::string& key)
{
    const auto found = m_tiles.find(key);
    if (found != m_tiles.end())
    {
        m_current = found->second;
    }
}

void ImageBox::Draw()
{
    const bool accepted = BeginDraw();
    if (m_current)
    {
        m_renderer->DrawTile(m_rect, *m_current);
    }
    // EndDraw is paired only with an accepted BeginDraw, while the current tile is drawn either
    // way.
    if (accepted)
    {
        EndDraw();
    }
}

Window* ImageBox::Create(const TiXmlElement* element)
{
    return new ImageBox(element);
}

void ImageBox::Register()
{
    WindowFactory::Instance()->Register("imagebox", &ImageBox::Create);
}

} // namespace gui
