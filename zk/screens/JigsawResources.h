#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "vyr/effects/Effect.h"
#include "vyr/render/Tile.h"

namespace zk
{

// The jigsaw's effect prototypes and border tiles, loaded when first asked
// for and kept to the end of the process. Made after the texture manager and
// renderer it loads through, it is destroyed before them.
struct JigsawResources : core::Singleton<JigsawResources>
{
    JigsawResources();

    core::ptr<effects::Effect> place;
    core::ptr<effects::Effect> placeOrig;
    core::ptr<effects::Effect> swap;
    core::ptr<effects::Effect> swapResult;
    core::ptr<effects::Effect> swapResult2;
    core::ptr<effects::Effect> noWay;
    core::ptr<effects::Effect> win;
    render::Tile normalBorder;
    render::Tile activeBorder;
    render::Tile startBorder;
};

} // namespace zk
