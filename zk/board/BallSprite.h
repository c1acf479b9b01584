#pragma once

#include "vyr/core/Ptr.h"

#include <string>

namespace game
{
class Sprite;
}

namespace zk
{

// Where balls get their pictures: a kind's prototype read from its sprite
// file, and each ball's own copy of a prototype (none without a prototype).
core::ptr<game::Sprite> LoadBallSprite(const std::string& fileName);
core::ptr<game::Sprite> CopyBallSprite(const core::ptr<game::Sprite>& prototype);

} // namespace zk
