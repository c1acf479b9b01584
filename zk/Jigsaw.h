#pragma once

#include "vyr/gui/Window.h"

namespace zk
{

// The jigsaw mini-game, placed by screen files with the tag "jigsaw_board".
class Jigsaw : public gui::Window
{
public:
    explicit Jigsaw(const TiXmlElement* element);

    // Registers the tag "jigsaw_board" with the window factory.
    static void Register();

private:
    static gui::Window* Create(const TiXmlElement* element);
};

} // namespace zk
