/*
 * Gives the neutral IRender bodies: Init reports failure, so a working renderer must override it;
 * the others ignore their arguments.
 */
#include "vyr/render/IRender.h"

#include "vyr/render/ITexture.h"

namespace render
{

bool IRender::Init(SDL_Window*, int, int, int, bool)
{
    return false;
}

void IRender::SetTexelBytes(int) {}

void IRender::MultiplyColor(const math::Color&) {}

void IRender::MultiplyAlpha(float) {}

void IRender::SetCursor(core::ptr<ITexture>) {}

} // namespace render
