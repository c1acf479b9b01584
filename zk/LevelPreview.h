#pragma once

#include "vyr/gui/Window.h"

namespace zk
{

// The miniature of a level, placed by screen files with the tag "level_preview".
class LevelPreview : public gui::Window
{
public:
    explicit LevelPreview(const TiXmlElement* element);

    // Registers the tag "level_preview" with the window factory.
    static void Register();

private:
    static gui::Window* Create(const TiXmlElement* element);
};

} // namespace zk
