#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "vyr/effects/Effect.h"
#include "vyr/game/Sprite.h"
#include "vyr/render/Tile.h"
#include "zk/screens/FramePictures.h"
#include "zk/screens/PatternRegistry.h"

#include <map>
#include <string>

namespace zk
{

// What every board view shares, filled once by LevelView::Preload and kept
// to the end of the process, so emptying the texture cache releases none of it.
struct FrameResources : core::Singleton<FrameResources>
{
    bool loaded = false;
    PatternRegistry patterns;
    FramePictures pictures;
    // The mark drawn over a locked ball.
    render::Tile lock;
    // Tiles of the board's atlas held for the board's pictures; the view
    // draws none of them.
    std::map<std::string, render::Tile> tiles;
    // The two plate highlights.
    core::ptr<game::Sprite> highlight;
    core::ptr<game::Sprite> highlight2;
    // The ball removal effects by colour 0 to 7.
    std::map<int, core::ptr<effects::Effect>> removeBall;
};

} // namespace zk
