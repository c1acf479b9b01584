#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "vyr/effects/Effect.h"
#include "vyr/game/Sprite.h"
#include "vyr/render/Tile.h"

#include <map>
#include <string>

namespace zk
{

// What every board shows and plays, loaded once per process by Board::Preload
// and kept to its end. Prototypes are never started themselves: each use
// starts a clone.
struct BoardResources : core::Singleton<BoardResources>
{
    bool loaded = false;
    // The mark drawn over a locked ball.
    render::Tile lock;
    // Prototypes of the plate highlights: the first while few plated cells
    // are left, the second while fewer still.
    core::ptr<game::Sprite> highlight;
    core::ptr<game::Sprite> highlight2;
    // Effect prototypes by the stem of their file under "data/effects/":
    // "remove_ball0" to "remove_ball7", "b_remove_row", "score" and the rest.
    std::map<std::string, core::ptr<effects::Effect>> effects;
};

} // namespace zk
