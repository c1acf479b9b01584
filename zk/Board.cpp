/*
 * Preload fills the shared BoardResources singleton once. It takes the lock tile from the board
 * tile map and warms the XML cache with two highlight sprites. It then loads each effect into a
 * map keyed by its stem.
 */
#include "zk/Board.h"

#include "vyr/io/XmlCache.h"
#include "vyr/render/TileMap.h"
#include "zk/BoardResources.h"

#include <array>
#include <string>

namespace zk
{
namespace
{

// The single effects, in the order they are read.
constexpr std::array effectStems = {
    "b_remove_row",
    "b_remove_col",
    "b_remove_row2",
    "b_remove_col2",
    "b_remove_row3",
    "b_remove_col3",
    "b_remove_cross",
    "b_remove_diag_left",
    "b_remove_diag_right",
    "b_remove_diag_cross",
    "remove_token",
    "remove_token5",
    "remove_token10",
    "ball_drop",
    "noresult",
    "b_remove_block",
    "b_remove_block0",
    "b_remove_block2",
    "b_remove_block_snd",
    "b_remove_block0_snd",
    "b_remove_block2_snd",
    "b_remove_block_chain_snd",
    "b_remove_block_chain2_snd",
    "unlock",
    "add_time",
    "remove_plate0",
    "remove_plate1",
    "remove_plate2",
    "remove_color",
    "remove_plates",
    "recolor_cell",
    "recolor",
    "recolor2",
    "recolor3",
    "reshuffle",
    "reshuffle2",
    "reshuffle3",
    "remove_rbs",
    "remove_rb",
    "rnd_bombs",
    "insert_bomb",
    "restore_plate",
    "makebadball",
    "wow1",
    "wow2",
    "wow3",
    "score",
    "bonus_score",
};

// Eight colours give remove_ball0 to remove_ball7 and all_ball_remove0 to all_ball_remove7, 16
// effects.
constexpr int colorCount = 8;

void LoadEffect(BoardResources& resources, const std::string& stem)
{
    // The stem forms the path; "ball_drop", for example, reads data/effects/ball_drop.xml.
    // Assigning the same stem again replaces the entry.
    resources.effects[stem] =
        core::ptr<effects::Effect>(new effects::Effect("data/effects/" + stem + ".xml"));
}

} // namespace

void Board::Preload()
{
    BoardResources& resources = *BoardResources::Instance();
    // The flag is set only at the end, so a call that does not finish leaves it unset, and the
    // next call starts over.
    if (resources.loaded)
    {
        return;
    }
    resources.lock = render::TileMap("data/tilemaps/board.xml").GetTile("lock");
    // The returned documents are discarded; these calls only fill the cache.
    io::XmlCache::Instance()->Get("data/sprites/highlight.xml");
    io::XmlCache::Instance()->Get("data/sprites/highlight2.xml");
    for (int color = 0; color < colorCount; ++color)
    {
        LoadEffect(resources, "remove_ball" + std::to_string(color));
        LoadEffect(resources, "all_ball_remove" + std::to_string(color));
    }
    // The list adds 48 stems, for 64 effects with the colour ones.
    for (const char* stem : effectStems)
    {
        LoadEffect(resources, stem);
    }
    resources.loaded = true;
}

} // namespace zk
