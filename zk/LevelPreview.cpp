/*
 * Window subclass whose added behaviour is a factory entry: Register maps "level_preview" to
 * Create, which builds a LevelPreview from the screen element.
 */
#include "zk/LevelPreview.h"

#include "vyr/gui/WindowFactory.h"

namespace zk
{

LevelPreview::LevelPreview(const TiXmlElement* element) : Window(element) {}

void LevelPreview::Register()
{
    gui::WindowFactory::Instance()->Register("level_preview", &LevelPreview::Create);
}

gui::Window* LevelPreview::Create(const TiXmlElement* element)
{
    return new LevelPreview(element);
}

} // namespace zk
