#pragma once

#include "vyr/gui/Window.h"

namespace zk
{

// The play-screen widget, placed by screen files with the tag "uw_board".
class Game : public gui::Window
{
public:
    explicit Game(const TiXmlElement* element);

    // Registers the tag "uw_board" with the window factory.
    static void Register();

private:
    static gui::Window* Create(const TiXmlElement* element);
};

} // namespace zk
