#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Point.h"
#include "zk/board/Ball.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zk
{

// The board's source of new balls: the level's kinds with their weights,
// delays and prototype sprites. A random draw picks a kind with probability
// weight / (sum of the eligible weights).
class BallGenerator
{
public:
    // Removes every kind and sets the step to 0.
    void Clear();
    // Registers the kind, or replaces what is registered under the code. The
    // draws keep the old weights until the kinds are next cleared.
    void AddKind(std::uint32_t code, const core::ptr<game::Sprite>& sprite, std::uint32_t weight,
                 std::uint32_t delay);

    // A new ball of the kind code; empty for a code without a kind, and for a
    // random colour-removing ball (code 16) while no colour is eligible.
    core::ptr<Ball> CreateBall(std::uint32_t code);
    // The ball of a level-map character ('1' to '8', 'a' to 't'); empty for
    // any other.
    core::ptr<Ball> CreateBallFromChar(char c);
    // A ball of a random eligible kind; empty when no kind has weight.
    core::ptr<Ball> CreateRandomBall();

    // What a ball is to be: its kind code and its value (the colour of a
    // colour remover); code 0 for no ball.
    struct Choice
    {
        std::uint32_t code = 0;
        std::uint32_t value = 0;

        explicit operator bool() const { return code != 0; }
    };
    // The random draw of CreateRandomBall without building the ball, for a
    // caller that may not need it.
    Choice ChooseRandom();
    // The chosen ball; draws nothing.
    core::ptr<Ball> Build(const Choice& choice);

    // One step further: kinds whose delay has passed become eligible.
    void NextStep();

    // Given to every new ball.
    void SetCellSize(const math::Point& size) { m_cellSize = size; }
    const math::Point& GetCellSize() const { return m_cellSize; }
    // Every new ball's sprite is sized to this, once set; until then it keeps
    // the size of its file.
    void SetSpriteSize(const math::Point& size);
    // Hides the under and over effects of every new ball's sprite.
    void SetHideEffects(bool hide) { m_hideEffects = hide; }

    // The kind code of a map character; 0 for a character without a ball.
    static std::uint32_t CodeOfChar(char c);

private:
    struct Kind
    {
        std::uint32_t delay = 0;
        std::uint32_t weight = 0;
        core::ptr<game::Sprite> sprite;
    };

    // Eligible kinds by cumulative weight: a draw r in [0, total) takes the
    // first entry whose cumulative weight exceeds r.
    struct Draw
    {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> cumulative;

        bool IsEmpty() const { return cumulative.empty(); }
        // 0 when empty.
        std::uint32_t Pick() const;
    };

    bool IsEligible(const Kind& kind) const;
    void Rebuild(Draw& draw, std::uint32_t maxCode) const;
    void RebuildWhenEmpty();
    // The ball of a registered code; a colour remover of code 16 draws its
    // colour.
    Choice Choose(std::uint32_t code);

    std::map<std::uint32_t, Kind> m_kinds;
    Draw m_allKinds;
    Draw m_colours;
    std::uint32_t m_step = 0;
    math::Point m_cellSize;
    bool m_resizeSprites = false;
    math::Point m_spriteSize;
    bool m_hideEffects = false;
};

} // namespace zk
