// What the board shows besides its rules: plate highlights, the idle
// animations and drawing the board by itself.
#include "vyr/core/FrameTimer.h"
#include "vyr/core/Random.h"
#include "vyr/game/Sprite.h"
#include "vyr/render/IRender.h"
#include "vyr/render/Render.h"
#include "zk/board/Board.h"
#include "zk/board/BoardResources.h"

namespace zk
{
namespace
{

// Cells a random animation tries before it gives up.
constexpr int randomAnimationAttempts = 11;

// Plays the animation on the cell's ball. An empty cell or a highlighted ball is left as it is, so
// idle animations don't replace the highlight of a hovered group.
void Animate(const core::ptr<Ball>& ball, const char* animation)
{
    if (ball && !ball->IsHighlighted())
    {
        ball->SetAnimation(animation);
    }
}

} // namespace

// Keeps one highlight sprite on each existing cell that still has plates. The sprite is cloned
// from the first or second prototype, chosen by `second`. A cell whose plates are gone loses its
// sprite. A cell that doesn't exist keeps whatever sprite it held.
void Board::SyncSprites(bool second)
{
    const BoardResources& resources = *BoardResources::Instance();
    const core::ptr<game::Sprite>& prototype = second ? resources.highlight2 : resources.highlight;
    for (int y = 0; y < static_cast<int>(GetHeight()); ++y)
    {
        for (int x = 0; x < static_cast<int>(GetWidth()); ++x)
        {
            const BoardCell& cell = m_cells.At(x, y);
            core::ptr<game::Sprite>& highlight = m_highlights.At(x, y);
            if (!cell.exists)
            {
                continue;
            }
            if (cell.plates == 0)
            {
                highlight.Reset();
            }
            else if (!highlight || m_highlightKind != second)
            {
                highlight = prototype->Clone();
                highlight->MoveTo(static_cast<float>(x) * m_cellSize.x,
                                  static_cast<float>(y) * m_cellSize.y);
            }
        }
    }
    m_highlightKind = second;
}

void Board::UpdateLightWave()
{
    const int step = static_cast<int>(m_lightwaveStep);
    const int width = static_cast<int>(GetWidth());
    const int height = static_cast<int>(GetHeight());
    // The wave starts at cell (step, step), so nothing is animated once that cell is past either
    // edge.
    if (step >= width || step >= height)
    {
        return;
    }
    // The two loops walk both halves of the anti-diagonal through (step, step), so that cell is
    // animated twice. For example, step 1 on a 4x4 board gives (1,1),(2,0) and then (1,1),(0,2).
    for (int x = step, y = step; x < width && y >= 0; ++x, --y)
    {
        Animate(m_balls.At(x, y), "lightwave");
    }
    for (int x = step, y = step; x >= 0 && y < height; --x, ++y)
    {
        Animate(m_balls.At(x, y), "lightwave");
    }
}

void Board::PlayRandomAnimation()
{
    core::Random& random = *core::Random::Instance();
    // If no tried cell is an existing one holding an unhighlighted ball, this call plays no
    // animation.
    for (int attempt = 0; attempt < randomAnimationAttempts; ++attempt)
    {
        const int x = random.Int(0, static_cast<int>(GetWidth()) - 1);
        const int y = random.Int(0, static_cast<int>(GetHeight()) - 1);
        const core::ptr<Ball>& ball = m_balls.At(x, y);
        if (m_cells.At(x, y).exists && ball && !ball->IsHighlighted())
        {
            ball->SetAnimation("random");
            return;
        }
    }
}

void Board::UpdateIdle(std::uint32_t now)
{
    // Unsigned subtraction keeps the interval right across a clock wrap. A period of 0 turns
    // random animations off.
    if (m_randomAnimationsPeriod != 0 && now - m_lastRandomAnimationTime > m_randomAnimationsPeriod)
    {
        m_lastRandomAnimationTime = now;
        PlayRandomAnimation();
    }
    // A new wave needs several things at once: a step time other than 0, no wave already running,
    // no click within m_lightwaveThreshold, and more than m_lightwavePeriod since the last wave
    // began.
    if (m_lightwaveStepTime != 0 && !m_lightwaveRunning &&
        now - m_lastClickTime >= m_lightwaveThreshold &&
        now - m_lightwaveStartTime > m_lightwavePeriod)
    {
        m_lightwaveStartTime = now;
        m_lightwaveStepStart = now;
        m_lightwaveRunning = true;
        m_lightwaveStep = 0;
        UpdateLightWave();
    }
    if (m_lightwaveRunning && now - m_lightwaveStepStart >= m_lightwaveStepTime)
    {
        ++m_lightwaveStep;
        UpdateLightWave();
        m_lightwaveStepStart = now;
        // Only the width ends the wave. On a board wider than it is tall, the steps from the
        // height up to the width animate nothing.
        if (m_lightwaveStep >= GetWidth())
        {
            m_lightwaveRunning = false;
        }
    }
}

void Board::Draw()
{
    const std::uint32_t now = core::FrameTimer::Instance()->Now();
    const int width = static_cast<int>(GetWidth());
    const int height = static_cast<int>(GetHeight());
    // Highlights are drawn before the balls so the balls cover them.
    if (m_highlightsShown)
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                if (const core::ptr<game::Sprite>& highlight = m_highlights.At(x, y))
                {
                    highlight->Draw();
                }
            }
        }
    }
    render::IRender* renderer = render::Render::Instance()->GetImplementation();
    const render::Tile& lock = BoardResources::Instance()->lock;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // A reference of its own: the ball's update may take it off the board.
            const core::ptr<Ball> ball = m_balls.At(x, y);
            if (!ball)
            {
                continue;
            }
            ball->Update(now);
            ball->Draw();
            // The lock tile covers the whole cell on top of the ball. It is skipped when the
            // renderer has no implementation.
            if (ball->IsLocked() && renderer)
            {
                const float left = static_cast<float>(x) * m_cellSize.x;
                const float top = static_cast<float>(y) * m_cellSize.y;
                renderer->DrawTile({left, top, left + m_cellSize.x, top + m_cellSize.y}, lock);
            }
        }
    }
    // Effects are drawn last, above balls and locks.
    m_effects.Draw();
}

} // namespace zk
