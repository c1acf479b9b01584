/*
 * Runs the jigsaw window. The picture is cut into a 6 by 5 grid of tiles, each of which remembers
 * its home cell, and the tiles are then shuffled by random swaps. Mouse presses pick two cells.
 * The second press starts a timed flight, which Update animates from the frame timer and
 * FinishSwap completes by swapping the grid entries, playing effects and checking for a solved
 * grid. Drawing uses window-local coordinates under a translation, while effects are placed in
 * screen coordinates. Shared effects and borders come from the JigsawResources singleton, which
 * the first window's constructor forces to load.
 */
#include "zk/screens/Jigsaw.h"

#include "vyr/core/Context.h"
#include "vyr/core/FrameTimer.h"
#include "vyr/core/Random.h"
#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"
#include "vyr/render/TextureManager.h"
#include "zk/screens/JigsawResources.h"

#include <cmath>

namespace zk
{
namespace
{

// Used when the context's "jigsaw_image" gives no texture.
constexpr const char* defaultPicture = "data/gfx/backgrounds/walps/04_wp_x1280b.jpg";
// Each swap draws both cells independently, so a swap may pick one cell twice and leave it
// unchanged.
constexpr int shuffleSwaps = 100;
constexpr int linearFilter = 2;

core::ptr<effects::Effect> LoadEffect(const char* name)
{
    // For "place" the file is data/effects/jigsaw/place.xml.
    return core::ptr<effects::Effect>(
        new effects::Effect(std::string("data/effects/jigsaw/") + name + ".xml"));
}

render::Tile LoadBorder(const char* name)
{
    // Border pictures come from data/gfx/ through the texture manager.
    return render::Tile(render::TextureManager::Instance()->Get(std::string("data/gfx/") + name));
}

bool IsHome(const Jigsaw::Tile& tile, Jigsaw::Cell cell)
{
    // Cells are column first, row second.
    return tile.homeColumn == cell.first && tile.homeRow == cell.second;
}

} // namespace

// Loads all seven effects and all three borders together.
JigsawResources::JigsawResources()
    : place(LoadEffect("place")), placeOrig(LoadEffect("place_orig")), swap(LoadEffect("swap")),
      swapResult(LoadEffect("swap_result")), swapResult2(LoadEffect("swap_result2")),
      noWay(LoadEffect("no_way")), win(LoadEffect("win")),
      normalBorder(LoadBorder("jigsaw_border_normal.png")),
      activeBorder(LoadBorder("jigsaw_border_active.png")),
      startBorder(LoadBorder("jigsaw_border_start.png"))
{
}

Jigsaw::Jigsaw(const TiXmlElement* element) : ClickableWindow(element)
{
    // Forces the shared resources to load now, rather than on the first click or draw.
    JigsawResources::Instance();
    m_functors.Register(this, {
                                  {"jigsaw_reset", &Jigsaw::Reset},
                                  {"jigsaw_pause", &Jigsaw::Pause},
                                  {"jigsaw_resume", &Jigsaw::Resume},
                                  {"jigsaw_stop_effect", &Jigsaw::StopEffect},
                              });
    // The picture must exist before it is cut, and the grid before tiles are cut into it and
    // shuffled.
    LoadPicture();
    m_grid = core::ptr<game::Board<Tile>>(new game::Board<Tile>(Columns, Rows));
    CutPicture();
    Shuffle();
}

Jigsaw::~Jigsaw()
{
    effects::StopEffect(m_winEffect);
}

// The named picture, else the default one; none when both fail.
void Jigsaw::LoadPicture()
{
    render::TextureManager* textures = render::TextureManager::Instance();
    m_picture = textures->Get(core::Context::Instance()->Get("jigsaw_image").ToString());
    if (!m_picture)
    {
        m_picture = textures->Get(defaultPicture);
    }
}

void Jigsaw::CutPicture()
{
    // Each tile covers a sixth of the picture's width and a fifth of its height in texture
    // coordinates, so column 2, row 3 starts at (0.333, 0.6).
    const float width = 1.0f / Columns;
    const float height = 1.0f / Rows;
    for (std::int32_t column = 0; column < Columns; ++column)
    {
        for (std::int32_t row = 0; row < Rows; ++row)
        {
            math::Rect piece(0.0f, 0.0f, width, height);
            piece.MoveTo(static_cast<float>(column) * width, static_cast<float>(row) * height);
            Tile& tile = m_grid->At(column, row);
            tile.image = render::Tile(m_picture, piece, math::Color{1.0f, 1.0f, 1.0f, 1.0f});
            // Home is the cutting cell, so before Shuffle every tile is home.
            tile.homeColumn = column;
            tile.homeRow = row;
            tile.moving = false;
        }
    }
}

void Jigsaw::Shuffle()
{
    core::Random* random = core::Random::Instance();
    for (int swap = 0; swap < shuffleSwaps; ++swap)
    {
        const int rowA = random->Int(0, Rows - 1);
        const int columnA = random->Int(0, Columns - 1);
        const int rowB = random->Int(0, Rows - 1);
        const int columnB = random->Int(0, Columns - 1);
        SwapTiles({columnA, rowA}, {columnB, rowB});
    }
    // No flight runs after shuffling, and the next pick is a first one.
    m_awaitingFirstPick = true;
    m_swapping = false;
}

void Jigsaw::HandleEvent(const gui::Event& event)
{
    constexpr std::int32_t leftButton = 0;
    // Made window-local, matching FindCell and the translation in Draw.
    const math::Point point(event.pos.x - m_rect.left, event.pos.y - m_rect.top);
    switch (event.type)
    {
    case gui::Event::MOVE:
        CellAt(point);
        break;
    case gui::Event::BUTTON_DOWN:
        if (event.code == leftButton)
        {
            OnMouseDown(point, event);
        }
        break;
    case gui::Event::BUTTON_UP:
        if (event.code == leftButton)
        {
            OnMouseUp(point);
        }
        break;
    default:
        break;
    }
}

bool Jigsaw::FindCell(const math::Point& point, Cell& cell) const
{
    const float width = CellWidth();
    const float height = CellHeight();
    // A window with no area has no cells, which also keeps the divisions below from running on
    // zero.
    if (!(width > 0.0f && height > 0.0f))
    {
        return false;
    }
    // floor rather than truncation: with 100-pixel cells, x = -50 gives column -1 and is rejected,
    // where truncation would give column 0.
    const float column = std::floor(point.x / width);
    const float row = std::floor(point.y / height);
    if (!(column >= 0.0f && column < Columns && row >= 0.0f && row < Rows))
    {
        return false;
    }
    cell = {static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)};
    return true;
}

void Jigsaw::CellAt(const math::Point& point)
{
    Cell cell;
    if (FindCell(point, cell))
    {
        // A point outside the grid keeps the last hovered cell.
        m_hovered = cell;
    }
}

void Jigsaw::OnMouseDown(const math::Point& point, const gui::Event&)
{
    Cell cell;
    // Presses are ignored while a flight runs.
    if (m_swapping || !FindCell(point, cell))
    {
        return;
    }
    // A tile already home cannot be picked; the no_way effect plays there and the selection stays.
    if (IsHome(m_grid->At(cell.first, cell.second), cell))
    {
        PlayEffectAt(cell, JigsawResources::Instance()->noWay);
        return;
    }
    if (m_awaitingFirstPick)
    {
        m_selected = cell;
        m_awaitingFirstPick = false;
        return;
    }
    // The second pick starts the flight. Both tiles stay in their grid cells, marked moving, until
    // FinishSwap exchanges them.
    m_awaitingFirstPick = true;
    m_swapping = true;
    m_firstPick = m_selected;
    m_secondPick = cell;
    m_swapStart = core::FrameTimer::Instance()->Now();
    for (const Cell& flying : {m_firstPick, m_secondPick})
    {
        Tile& tile = m_grid->At(flying.first, flying.second);
        tile.moving = true;
        tile.flightPosition = CellCorner(flying);
    }
}

void Jigsaw::OnMouseUp(const math::Point&)
{
    if (m_solved)
    {
        FireHandler("on_win");
    }
}

void Jigsaw::Update()
{
    Window::Update();
    if (!m_swapping)
    {
        return;
    }
    const std::uint32_t elapsed = core::FrameTimer::Instance()->Now() - m_swapStart;
    // t runs from 0 at the press to 1 at 500 ms; at 250 ms both tiles are halfway.
    const float t = static_cast<float>(elapsed) / static_cast<float>(SwapDuration);
    const math::Point from = CellCorner(m_firstPick);
    const math::Point to = CellCorner(m_secondPick);
    // The two tiles fly in opposite directions between the two cell corners.
    m_grid->At(m_firstPick.first, m_firstPick.second).flightPosition = math::Lerp(from, to, t);
    m_grid->At(m_secondPick.first, m_secondPick.second).flightPosition = math::Lerp(to, from, t);
    if (elapsed >= SwapDuration)
    {
        FinishSwap();
    }
}

void Jigsaw::FinishSwap()
{
    m_swapping = false;
    // Whole tiles are swapped, home fields included, so each tile now sits in its new cell.
    SwapTiles(m_firstPick, m_secondPick);
    const JigsawResources& resources = *JigsawResources::Instance();
    int cameHome = 0;
    for (const Cell& cell : {m_firstPick, m_secondPick})
    {
        Tile& tile = m_grid->At(cell.first, cell.second);
        tile.moving = false;
        const bool home = IsHome(tile, cell);
        cameHome += home ? 1 : 0;
        // placeOrig marks a tile that landed home, place one that did not.
        PlayEffectAt(cell, home ? resources.placeOrig : resources.place);
    }
    const core::ptr<effects::Effect> results[] = {resources.swap, resources.swapResult,
                                                  resources.swapResult2};
    // Indexed by how many of the two tiles came home: 0 plays swap, 1 swapResult, 2 swapResult2.
    PlayEffectAt(m_firstPick, results[cameHome]);
    m_selected = NoCell;
    m_hovered = NoCell;
    // CheckSolved launches the win effect, so "after_win" fires only from the swap that solves the
    // grid.
    CheckSolved();
    if (m_solved)
    {
        FireHandler("after_win");
    }
}

void Jigsaw::SwapTiles(Cell a, Cell b)
{
    std::swap(m_grid->At(a.first, a.second), m_grid->At(b.first, b.second));
}

void Jigsaw::PlayEffectAt(Cell cell, const core::ptr<effects::Effect>& prototype) const
{
    if (!prototype)
    {
        return;
    }
    const float width = CellWidth();
    const float height = CellHeight();
    const core::ptr<effects::Effect> effect = prototype->Clone();
    // Centred on the cell in screen coordinates: with the window's left edge at 100 and 100-pixel
    // cells, column 2 is centred at x = 350.
    effect->SetPosition(math::Point(m_rect.left + width * cell.first + width * 0.5f,
                                    m_rect.top + height * cell.second + height * 0.5f));
    effects::EffectManager::Instance()->GetList().Add(effect);
}

void Jigsaw::CheckSolved()
{
    // Once solved, neither the check nor the win effect is repeated.
    if (m_solved)
    {
        return;
    }
    for (std::int32_t column = 0; column < Columns; ++column)
    {
        for (std::int32_t row = 0; row < Rows; ++row)
        {
            // Any tile away from home leaves the puzzle unsolved.
            if (!IsHome(m_grid->At(column, row), {column, row}))
            {
                return;
            }
        }
    }
    m_solved = true;
    const core::ptr<effects::Effect> win = JigsawResources::Instance()->win->Clone();
    win->SetPosition(
        math::Point((m_rect.left + m_rect.right) * 0.5f, (m_rect.top + m_rect.bottom) * 0.5f));
    // The launched effect is kept, so StopEffect and the destructor can stop it.
    m_winEffect = effects::EffectManager::Instance()->GetList().Launch(win);
}

void Jigsaw::Reset()
{
    // The tiles and any running flight are left as they are.
    m_solved = false;
    m_selected = NoCell;
    m_hovered = NoCell;
    m_awaitingFirstPick = true;
}

void Jigsaw::Pause() {}

void Jigsaw::Resume() {}

void Jigsaw::StopEffect()
{
    effects::StopEffect(m_winEffect);
}

math::Point Jigsaw::CellCorner(Cell cell) const
{
    // Window-local, for drawing under the translation in Draw.
    return math::Point(CellWidth() * cell.first, CellHeight() * cell.second);
}

math::Rect Jigsaw::CellRect(const math::Point& corner) const
{
    math::Rect rect(0.0f, 0.0f, CellWidth(), CellHeight());
    rect.MoveTo(corner.x, corner.y);
    return rect;
}

// Nothing without a picture or with an empty window.
void Jigsaw::Draw()
{
    if (!BeginDraw())
    {
        return;
    }
    if (m_picture && CellWidth() > 0.0f && CellHeight() > 0.0f)
    {
        // The whole picture at half opacity lies under the tiles as a guide.
        m_renderer->DrawTexture(m_rect, math::Color{1.0f, 1.0f, 1.0f, 0.5f}, m_picture.Get(),
                                math::Rect::Unit);
        m_renderer->PushWorld();
        m_renderer->MultiplyWorld(math::Matrix::Translation(m_rect.left, m_rect.top, 0.0f));
        m_renderer->SetFilter(linearFilter);
        DrawTiles();
        m_renderer->PopWorld();
    }
    EndDraw();
}

// Resting tiles first, with the border of their cell unless home, then the
// flying ones above them.
void Jigsaw::DrawTiles()
{
    for (std::int32_t column = 0; column < Columns; ++column)
    {
        for (std::int32_t row = 0; row < Rows; ++row)
        {
            const Tile& tile = m_grid->At(column, row);
            if (tile.moving)
            {
                continue;
            }
            const math::Rect rect = CellRect(CellCorner({column, row}));
            m_renderer->DrawTile(rect, tile.image);
            if (!IsHome(tile, {column, row}))
            {
                m_renderer->DrawTile(rect, BorderOf({column, row}));
            }
        }
    }
    // A second pass over every tile draws the flying ones over the resting ones.
    for (const Tile& tile : *m_grid)
    {
        if (tile.moving)
        {
            m_renderer->DrawTile(CellRect(tile.flightPosition), tile.image);
        }
    }
}

const render::Tile& Jigsaw::BorderOf(Cell cell) const
{
    // The selected cell's border takes precedence over the hovered one.
    if (cell == m_selected)
    {
        return JigsawResources::Instance()->startBorder;
    }
    const JigsawResources& resources = *JigsawResources::Instance();
    return cell == m_hovered ? resources.activeBorder : resources.normalBorder;
}

gui::Window* Jigsaw::Create(const TiXmlElement* element)
{
    return new Jigsaw(element);
}

void Jigsaw::Register()
{
    gui::WindowFactory::Instance()->Register("jigsaw_board", &Jigsaw::Create);
}

} // namespace zk
