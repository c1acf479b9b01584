#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/render/ITexture.h"

#include <array>

namespace zk
{

// The pictures of a board view: the frame pieces by index, the board picture
// spread over the whole grid, and per plate count 1 to 3 (index 0 to 2) the
// plated board and the plate tile. A picture that could not be loaded holds
// no texture.
struct FramePictures
{
    static constexpr int PieceCount = 17;
    static constexpr int MaxPlates = 3;

    std::array<core::ptr<render::ITexture>, PieceCount> pieces;
    core::ptr<render::ITexture> board;
    std::array<core::ptr<render::ITexture>, MaxPlates> plateBoards;
    std::array<core::ptr<render::ITexture>, MaxPlates> plateTiles;
};

} // namespace zk
