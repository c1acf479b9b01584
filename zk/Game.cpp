/*
 * Window subclass whose added behaviour is a factory entry: Register maps "uw_board" to Create,
 * which builds a Game from the element.
 */
#include "zk/Game.h"

#include "vyr/gui/WindowFactory.h"

namespace zk
{

Game::Game(const TiXmlElement* element) : Window(element) {}

void Game::Register()
{
    gui::WindowFactory::Instance()->Register("uw_board", &Game::Create);
}

gui::Window* Game::Create(const TiXmlElement* element)
{
    return new Game(element);
}

} // namespace zk
