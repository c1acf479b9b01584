/*
 * Draws a game board inside an auto-tiled frame and keeps that frame in step with the board's
 * cells. Shared assets live in the FrameResources singleton. Preload fills it once: the atlas
 * tiles, the frame and plate pictures, the sprites and effects, and the PatternRegistry, first
 * with each piece under its own pattern, then with every combination. Build compares a copy of the
 * board's shape, the alpha and the current renderer with the last build, and only then lays the
 * frame out from the registry. Draw paints the frame, the highlights, the balls with their lock
 * marks, and the effects, in that order.
 */
#include "zk/screens/LevelView.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Log.h"
#include "vyr/game/Sprite.h"
#include "vyr/render/IRender.h"
#include "vyr/render/Render.h"
#include "vyr/render/TextureManager.h"
#include "vyr/render/TileMap.h"
#include "zk/board/Board.h"
#include "zk/screens/FrameLayout.h"
#include "zk/screens/FrameResources.h"

#include <array>
#include <string>

namespace
{

// The array index is the piece id that the combination table and the registry lists refer to;
// blanks in the pattern stand for either value.
struct Piece
{
    const char* image;
    const char* pattern;
};

// The frame pieces by index, each with the pattern it covers by itself.
constexpr std::array<Piece, zk::FramePictures::PieceCount> pieces = {{
    {"data/gfx/board/inside_block.png", " 1 11 1 "},
    {"data/gfx/board/inside_corner_left_down.png", " 001011 "},
    {"data/gfx/board/inside_corner_left_top.png", "11 10 00"},
    {"data/gfx/board/inside_corner_right_down.png", "00 01 11"},
    {"data/gfx/board/inside_corner_right_top.png", " 110100 "},
    {"data/gfx/board/inside_horizontal_u_left.png", " 1 10 1 "},
    {"data/gfx/board/inside_horizontal_u_right.png", " 1 01 1 "},
    {"data/gfx/board/inside_vertical_u_bottom.png", " 0 11 1 "},
    {"data/gfx/board/inside_vertical_u_top.png", " 1 11 0 "},
    {"data/gfx/board/outside_corner_down_left.png", "00100000"},
    {"data/gfx/board/outside_corner_down_right.png", "10000000"},
    {"data/gfx/board/outside_corner_top_left.png", "00000001"},
    {"data/gfx/board/outside_corner_top_right.png", "00000100"},
    {"data/gfx/board/outside_down.png", " 1 00000"},
    {"data/gfx/board/outside_left.png", "00 0100 "},
    {"data/gfx/board/outside_right.png", " 0010 00"},
    {"data/gfx/board/outside_top.png", "00000 1 "},
}};

// Up to four piece ids, in the order they join each key's list; a -1 in any of the last three
// slots is dropped by PatternRegistry::Append.
struct Combination
{
    const char* pattern;
    std::array<int, 4> pieces;
};

// Positions that take several pieces, or a piece outside its own pattern.
// Registration order decides the order of each key's list; repeats stand.
constexpr std::array<Combination, 68> combinations = {{
    {" 0 11 0 ", {14, 15, -1, -1}}, {" 1 00 1 ", {13, 16, -1, -1}}, {"11110101", {2, 11, -1, -1}},
    {"10110001", {15, 9, 11, -1}},  {"10101111", {10, 3, -1, -1}},  {"10001111", {10, 3, -1, -1}},
    {"11101101", {12, 4, -1, -1}},  {" 0110 1 ", {1, 9, -1, -1}},   {"10100000", {9, 10, -1, -1}},
    {" 1 10 01", {2, 11, -1, -1}},  {"11100101", {13, 11, 12, -1}}, {"10101100", {10, 12, 14, -1}},
    {"00110000", {15, 9, -1, -1}},  {"10000111", {10, 16, -1, -1}}, {"00001101", {12, 14, -1, -1}},
    {"10010101", {15, 11, -1, -1}}, {"10110101", {15, 9, 11, -1}},  {"10110100", {15, 9, -1, -1}},
    {"10010101", {15, 11, -1, -1}}, {"00100001", {9, 11, -1, -1}},  {"10101101", {10, 12, 14, -1}},
    {"10101000", {10, 14, -1, -1}}, {"10000100", {10, 12, -1, -1}}, {"10101001", {10, 14, -1, -1}},
    {"00101101", {12, 14, -1, -1}}, {"00101100", {12, 14, -1, -1}}, {"00100 1 ", {9, 16, -1, -1}},
    {"00110101", {9, 11, 15, -1}},  {"10100100", {9, 10, 12, -1}},  {"01101100", {12, 4, -1, -1}},
    {"00010001", {11, 15, -1, -1}}, {"10001 0 ", {10, 14, -1, -1}}, {"00100101", {9, 11, 12, -1}},
    {" 1 00101", {11, 12, 13, -1}}, {"10000 1 ", {10, 16, -1, -1}}, {"01100001", {11, 13, -1, -1}},
    {"10100 1 ", {9, 10, 16, -1}},  {" 1 00100", {12, 13, -1, -1}}, {"00000101", {11, 12, -1, -1}},
    {"00110100", {9, 15, -1, -1}},  {"10001100", {10, 12, 14, -1}}, {" 0010 01", {11, 15, -1, -1}},
    {" 0010 1 ", {1, -1, -1, -1}},  {" 1 10 00", {2, -1, -1, -1}},  {"00 01 1 ", {3, -1, -1, -1}},
    {" 1 0100 ", {4, -1, -1, -1}},  {"00100011", {9, 16, -1, -1}},  {"00100100", {9, 12, -1, -1}},
    {"10000001", {10, 11, -1, -1}}, {"11 0110 ", {4, 12, -1, -1}},  {"11100001", {11, 13, -1, -1}},
    {"10110000", {9, 15, -1, -1}},  {"10000101", {10, 11, 12, -1}}, {"10001011", {3, 10, -1, -1}},
    {"10100001", {9, 10, 11, -1}},  {"00110001", {9, 11, 15, -1}},  {"00001100", {12, 14, -1, -1}},
    {"01101101", {4, 12, -1, -1}},  {"10101011", {3, 10, -1, -1}},  {"10001110", {3, 10, -1, -1}},
    {"01000001", {11, 13, -1, -1}}, {"01001100", {4, 12, -1, -1}},  {"10001101", {10, 12, 14, -1}},
    {"10100101", {9, 10, 11, 12}},  {"10101010", {3, 10, -1, -1}},  {"10001010", {3, 10, -1, -1}},
    {"11000001", {11, 13, -1, -1}}, {"01001101", {4, 12, -1, -1}},
}};

// Each name is looked up in the board atlas and stored in resources.tiles under that same name.
constexpr std::array atlasTiles = {"board",  "emitter", "plate1", "plate2",
                                   "plate3", "plate4",  "plate5"};

// Count of remove_ball effect files, numbered 0 to 7, loaded into resources.removeBall by Preload.
constexpr int removeBallColors = 8;

core::ptr<render::ITexture> Picture(const std::string& name)
{
    return render::TextureManager::Instance()->Get(name);
}

void LoadPictures(zk::FrameResources& resources)
{
    zk::FramePictures& pictures = resources.pictures;
    pictures.board = Picture("data/gfx/board/board_01.png");
    for (int plates = 1; plates <= zk::FramePictures::MaxPlates; ++plates)
    {
        // Board file numbers run one ahead of the plate count: board_01 is the plateless board, so
        // one plate loads board_02.png into plateBoards[0], while its plate tile is t_01h.png.
        pictures.plateBoards[plates - 1] =
            Picture("data/gfx/board/board_0" + std::to_string(plates + 1) + ".png");
    }
    for (int plates = 1; plates <= zk::FramePictures::MaxPlates; ++plates)
    {
        pictures.plateTiles[plates - 1] =
            Picture("data/gfx/board/t_0" + std::to_string(plates) + "h.png");
    }
    for (int piece = 0; piece < zk::FramePictures::PieceCount; ++piece)
    {
        pictures.pieces[piece] = Picture(pieces[piece].image);
        // Registered before Preload adds the combinations, so a key that a combination also
        // matches lists this single piece first.
        LevelView::AddPiece(pieces[piece].pattern, piece, -1, -1, -1);
    }
}

// Brings the shape up to the board's cells; true when anything changed.
bool Follow(zk::BoardShape& shape, const zk::Board& board)
{
    bool changed = false;
    // A size change replaces the whole shape; the loop below then copies every cell into the fresh
    // one.
    if (shape.Width() != int(board.GetWidth()) || shape.Height() != int(board.GetHeight()))
    {
        shape = zk::BoardShape(int(board.GetWidth()), int(board.GetHeight()));
        changed = true;
    }
    for (int y = 0; y < shape.Height(); ++y)
    {
        for (int x = 0; x < shape.Width(); ++x)
        {
            const zk::BoardCell& cell = board.GetCell(x, y);
            const zk::BoardShape::Cell& known = shape.At(x, y);
            // Only existence and plate count feed the frame, so changes to other cell contents
            // never trigger a rebuild.
            if (known.exists != cell.exists || known.plates != cell.plates)
            {
                shape.Set(x, y, {cell.exists, cell.plates});
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace

LevelView::LevelView(const math::Rect& area, zk::Board* board, bool hideBallEffects)
    : m_board(board), m_frame(area, int(board->GetWidth()), int(board->GetHeight()))
{
    // The frame divides the area by the board's size at construction, so the board must be
    // non-null and already sized when the view is made.
    const math::Point cell(m_frame.CellWidth(), m_frame.CellHeight());
    zk::BallGenerator& generator = m_board->GetGenerator();
    generator.SetCellSize(cell);
    generator.SetSpriteSize(cell);
    generator.SetHideEffects(hideBallEffects);
    Preload();
}

void LevelView::Build()
{
    const bool shapeChanged = Follow(m_shape, *m_board);
    render::IRender* renderer = render::Render::Instance()->GetImplementation();
    // The first call always builds because m_built starts false; after that a changed shape, a
    // different alpha (compared exactly) or a different renderer implementation forces a rebuild.
    if (m_built && !shapeChanged && alpha == m_builtAlpha && renderer == m_builtFor)
    {
        return;
    }
    const zk::FrameResources& resources = *zk::FrameResources::Instance();
    // The layout reads m_shape, which Follow has just brought up to date, against the registry
    // shared by every view.
    m_frame.Build(zk::FrameLayout(m_shape, resources.patterns), resources.pictures, alpha);
    m_built = true;
    m_builtAlpha = alpha;
    m_builtFor = renderer;
}

void LevelView::Refresh()
{
    // Clearing m_built defeats Build's early return even when nothing has changed.
    m_frame.Clear();
    m_built = false;
    Build();
}

void LevelView::Draw()
{
    m_frame.Draw();
    if (m_board->AreHighlightsShown() && !m_board->IsPaused())
    {
        DrawHighlights();
    }
    DrawBalls();
    m_board->GetEffects().Draw();
}

void LevelView::DrawHighlights()
{
    for (int y = 0; y < int(m_board->GetHeight()); ++y)
    {
        for (int x = 0; x < int(m_board->GetWidth()); ++x)
        {
            if (const core::ptr<game::Sprite> highlight = m_board->GetHighlight(x, y))
            {
                highlight->Draw();
            }
        }
    }
}

void LevelView::DrawBalls()
{
    render::IRender* renderer = render::Render::Instance()->GetImplementation();
    const render::Tile& lock = zk::FrameResources::Instance()->lock;
    const float width = m_frame.CellWidth();
    const float height = m_frame.CellHeight();
    for (int y = 0; y < int(m_board->GetHeight()); ++y)
    {
        for (int x = 0; x < int(m_board->GetWidth()); ++x)
        {
            // A reference of its own: updating the ball may take it off the board.
            const core::ptr<zk::Ball> ball = m_board->GetBall(x, y);
            if (!ball)
            {
                continue;
            }
            // Balls advance to the frame timer's time here, so they animate only while the view is
            // drawn.
            ball->Update(core::FrameTimer::Instance()->Now());
            ball->Draw();
            // The lock mark covers the cell in local coordinates; with cells 32 by 24, cell (2, 1)
            // spans 64 to 96 across and 24 to 48 down. Without a renderer only the mark is
            // skipped; the ball is still drawn.
            if (ball->IsLocked() && renderer)
            {
                const float left = float(x) * width;
                const float top = float(y) * height;
                renderer->DrawTile({left, top, left + width, top + height}, lock);
            }
        }
    }
}

void LevelView::Preload()
{
    zk::FrameResources& resources = *zk::FrameResources::Instance();
    if (resources.loaded)
    {
        return;
    }
    core::Log::Instance()->Printf("LevelView::Preload");
    // The atlas is local; only the tiles assigned into resources outlive the call.
    const render::TileMap atlas("data/tilemaps/board.xml");
    resources.lock = atlas.GetTile("lock");
    for (const char* name : atlasTiles)
    {
        resources.tiles[name] = atlas.GetTile(name);
    }
    LoadPictures(resources);
    for (const Combination& combination : combinations)
    {
        // All four ids are passed on, -1 included; only the registry filters them.
        const auto& [first, second, third, fourth] = combination.pieces;
        AddPiece(combination.pattern, first, second, third, fourth);
    }
    resources.highlight = core::ptr<game::Sprite>(new game::Sprite("data/sprites/highlight.xml"));
    resources.highlight2 = core::ptr<game::Sprite>(new game::Sprite("data/sprites/highlight2.xml"));
    for (int color = 0; color < removeBallColors; ++color)
    {
        resources.removeBall[color] = core::ptr<effects::Effect>(
            new effects::Effect("data/effects/remove_ball" + std::to_string(color) + ".xml"));
    }
    resources.loaded = true;
}

void LevelView::AddPiece(std::string_view pattern, int first, int second, int third, int fourth)
{
    // Static and routed through the singleton, so both tables and every view fill the same
    // registry.
    zk::FrameResources::Instance()->patterns.Add(pattern, first, second, third, fourth);
}
