/*
 * Forwards initialisation and full-screen switching to the installed implementation, and reports
 * false when none is set.
 */
#include "vyr/render/Render.h"

namespace render
{

bool Render::Init(SDL_Window* window, int width, int height, int bitsPerPixel, bool fullscreen)
{
    return m_implementation &&
           m_implementation->Init(window, width, height, bitsPerPixel, fullscreen);
}

bool Render::SetFullscreen(bool fullscreen)
{
    return m_implementation && m_implementation->SetFullscreen(fullscreen);
}

} // namespace render
