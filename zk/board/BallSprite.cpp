/*
 * Makes ball sprites: a fresh one read from a sprite file, or each ball's own one made from a
 * kind's prototype through Clone.
 */
#include "zk/board/BallSprite.h"

#include "vyr/game/Sprite.h"

namespace zk
{

core::ptr<game::Sprite> LoadBallSprite(const std::string& fileName)
{
    return core::ptr<game::Sprite>(new game::Sprite(fileName));
}

core::ptr<game::Sprite> CopyBallSprite(const core::ptr<game::Sprite>& prototype)
{
    // No prototype gives no sprite.
    return prototype ? prototype->Clone() : core::ptr<game::Sprite>();
}

} // namespace zk
