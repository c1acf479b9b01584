/*
 * Window subclass whose added behaviour is a factory entry: Register maps "jigsaw_board" to
 * Create, which builds a Jigsaw from the element.
 */
#include "zk/Jigsaw.h"

#include "vyr/gui/WindowFactory.h"

namespace zk
{

Jigsaw::Jigsaw(const TiXmlElement* element) : Window(element) {}

void Jigsaw::Register()
{
    gui::WindowFactory::Instance()->Register("jigsaw_board", &Jigsaw::Create);
}

gui::Window* Jigsaw::Create(const TiXmlElement* element)
{
    return new Jigsaw(element);
}

} // namespace zk
