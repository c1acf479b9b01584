/*
 * Both functions return an empty pointer whatever they are given.
 */
#include "zk/BallSprite.h"

namespace zk
{

core::ptr<game::Sprite> LoadBallSprite(const std::string&)
{
    return {};
}

core::ptr<game::Sprite> CopyBallSprite(const core::ptr<game::Sprite>&)
{
    return {};
}

} // namespace zk
