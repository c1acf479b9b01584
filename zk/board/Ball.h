#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Point.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game
{
class Sprite;
}

namespace zk
{

class Board;

// The piece in a board cell and the base of every ball kind. Its value says
// what it is: the colour 1 to 8 of a plain or colour-removing ball, the kind
// code 11 to 22 of the other special kinds, Token::Value or Ghost::Value.
class Ball
{
public:
    static constexpr std::uint32_t MaxColor = 8;

    // The ball keeps its own sprite; cellSize is one board cell in screen units.
    Ball(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize, std::uint32_t value);
    virtual ~Ball();

    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    // Puts the ball and its sprite on the cell; the target cell is the
    // caller's to set.
    void Place(int x, int y);
    void SetTarget(int x, int y);

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetTargetX() const { return m_targetX; }
    int GetTargetY() const { return m_targetY; }
    // Resting: the target is the ball's own cell.
    bool IsResting() const { return m_targetX == m_x && m_targetY == m_y; }
    bool IsPlaced() const { return m_placed; }

    std::uint32_t GetValue() const { return m_value; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    bool IsHighlighted() const { return m_highlighted; }
    bool IsMouseOver() const { return m_mouseOver; }

    // Added to the cell's position while the ball slides between cells.
    void SetDrawOffset(const math::Point& offset) { m_drawOffset = offset; }
    const math::Point& GetDrawOffset() const { return m_drawOffset; }
    const math::Point& GetCellSize() const { return m_cellSize; }
    const core::ptr<game::Sprite>& GetSprite() const { return m_sprite; }

    // The named animation of the sprite; an unknown name changes nothing.
    void SetAnimation(const std::string& name);
    // While paused, the effects attached to the sprite stay still and hidden.
    void SetPaused(bool paused);

    // The cell rectangle shifted by the draw offset, edges included.
    bool HitTest(const math::Point& point) const;

    // Once per frame with the frame clock: runs the sprite.
    virtual void Update(std::uint32_t now);
    // The sprite at the cell shifted by the draw offset; nothing before the
    // ball is placed.
    virtual void Draw();
    // "over" while highlighted, "default" otherwise.
    void SetHighlighted(bool on);
    // "mouse_over" while hovered.
    void SetMouseOver(bool on);

    // The ball's own action when it is clicked; while the board previews a
    // click it only marks what it would remove.
    virtual void Activate(Board& board);
    // The action when the ball is removed from the board.
    virtual void OnRemove(Board& board);
    // Told whenever the ball reaches a cell of the board.
    virtual void SetBoard(Board* board);
    // False once a placeholder has had its time.
    virtual bool IsAlive(std::uint32_t now) const;
    // The name of the kind, for the first-appearance hooks ("default" for
    // plain balls and ghosts).
    virtual std::string_view GetKindName() const;
    // Plain balls match plain balls of their colour; other kinds match nothing.
    virtual bool Matches(const Ball& other) const;

protected:
    // The animation SetHighlighted shows.
    virtual std::string HighlightAnimation(bool on) const;

private:
    // The top-left corner of the ball's cell.
    math::Point CellCorner() const;

    bool m_placed = false;
    int m_x = 0;
    int m_y = 0;
    int m_targetX = 0;
    int m_targetY = 0;
    bool m_highlighted = false;
    bool m_mouseOver = false;
    std::uint32_t m_value;
    core::ptr<game::Sprite> m_sprite;
    math::Point m_cellSize;
    math::Point m_drawOffset;
    bool m_locked = false;
};

// Both hold a ball and each matches the other.
bool BallsMatch(const core::ptr<Ball>& a, const core::ptr<Ball>& b);

} // namespace zk
