#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/RegisteredFunctors.h"
#include "vyr/game/Board.h"
#include "vyr/gui/ClickableWindow.h"
#include "vyr/math/Point.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/Tile.h"

#include <cstdint>
#include <string>
#include <utility>

namespace effects
{
class Effect;
}

namespace zk
{

// The jigsaw mini-game (tag "jigsaw_board"): the picture named by the context
// value "jigsaw_image" cut into 6 by 5 tiles and shuffled. The left button
// picks a tile that is not home, then a second one; the two swap places in a
// 500 ms flight. When a swap leaves every tile home the window plays the win
// effect and fires "after_win"; from then on every left release fires
// "on_win". Scripts call the functors "jigsaw_reset", "jigsaw_pause",
// "jigsaw_resume" and "jigsaw_stop_effect" of the newest window.
class Jigsaw : public gui::ClickableWindow
{
public:
    // One piece of the picture and where it belongs.
    struct Tile
    {
        render::Tile image;
        std::int32_t homeColumn = 0;
        std::int32_t homeRow = 0;
        bool moving = false;
        // Top-left corner during a flight, in window-local coordinates.
        math::Point flightPosition;
    };

    using Cell = std::pair<std::int32_t, std::int32_t>;

    static constexpr std::int32_t Columns = 6;
    static constexpr std::int32_t Rows = 5;
    static constexpr std::uint32_t SwapDuration = 500;
    // The selected or hovered cell when there is none.
    static constexpr Cell NoCell{1000, 1000};

    explicit Jigsaw(const TiXmlElement* element);
    ~Jigsaw() override;

    void Draw() override;
    // The window's update, then the swap flight.
    void Update() override;
    // Moves and left-button presses and releases; nothing else.
    void HandleEvent(const gui::Event& event) override;

    // Clears the solved flag and the selection; the next pick is a first one.
    void Reset();
    void Pause();
    void Resume();
    // Stops the win effect, if one was started.
    void StopEffect();

    bool IsSolved() const { return m_solved; }
    bool IsSwapping() const { return m_swapping; }
    Cell GetSelectedCell() const { return m_selected; }
    Cell GetHoveredCell() const { return m_hovered; }
    const Tile& GetTile(Cell cell) const { return m_grid->At(cell.first, cell.second); }

    // Registers the tag "jigsaw_board" with the window factory.
    static void Register();

protected:
    void OnMouseDown(const math::Point& point, const gui::Event& event) override;
    void OnMouseUp(const math::Point& point) override;

private:
    static gui::Window* Create(const TiXmlElement* element);

    void LoadPicture();
    void CutPicture();
    void Shuffle();
    // The cell under a window-local point; false outside the grid.
    bool FindCell(const math::Point& point, Cell& cell) const;
    // The hovered cell follows a point inside the grid.
    void CellAt(const math::Point& point);
    void SwapTiles(Cell a, Cell b);
    void FinishSwap();
    void PlayEffectAt(Cell cell, const core::ptr<effects::Effect>& prototype) const;
    void CheckSolved();

    float CellWidth() const { return m_rect.Width() / Columns; }
    float CellHeight() const { return m_rect.Height() / Rows; }
    math::Point CellCorner(Cell cell) const;
    math::Rect CellRect(const math::Point& corner) const;
    const render::Tile& BorderOf(Cell cell) const;
    void DrawTiles();

    bool m_solved = false;
    bool m_awaitingFirstPick = true;
    Cell m_selected = NoCell;
    bool m_swapping = false;
    std::uint32_t m_swapStart = 0;
    Cell m_firstPick{0, 0};
    Cell m_secondPick{0, 0};
    Cell m_hovered = NoCell;
    core::ptr<render::ITexture> m_picture;
    core::ptr<game::Board<Tile>> m_grid;
    core::ptr<effects::Effect> m_winEffect;
    // Withdrawn when the window goes, after the win effect stopped.
    core::RegisteredFunctors<Jigsaw> m_functors;
};

} // namespace zk
