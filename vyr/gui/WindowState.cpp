/*
 * Builds window states from XML and blends two of them. The constructor reads the rectangle, the
 * name and the alpha, and Interpolate mixes each edge and the alpha linearly.
 */
#include "vyr/gui/WindowState.h"

#include "vyr/core/Text.h"

#include <tinyxml.h>

namespace gui
{
namespace
{

float Lerp(float a, float b, float t)
{
    // A t of 0 gives a and 1 gives b; for example, 0.5 between 10 and 30 gives 20.
    return a + (b - a) * t;
}

} // namespace

WindowState::WindowState(const TiXmlElement* element) : rect(element)
{
    if (const char* stateName = element->Attribute("name"))
    {
        name = stateName;
    }
    // Without an "alpha" attribute the state keeps the default 1.
    if (const char* stateAlpha = element->Attribute("alpha"))
    {
        alpha = core::ToFloat(stateAlpha);
    }
}

WindowState WindowState::Interpolate(const WindowState& a, const WindowState& b, float t)
{
    const math::Rect rect(Lerp(a.rect.left, b.rect.left, t), Lerp(a.rect.top, b.rect.top, t),
                          Lerp(a.rect.right, b.rect.right, t),
                          Lerp(a.rect.bottom, b.rect.bottom, t));
    return WindowState("", rect, Lerp(a.alpha, b.alpha, t));
}

} // namespace gui
