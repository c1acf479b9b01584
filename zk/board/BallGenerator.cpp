/*
 * Builds the board's balls from registered kinds. Registrations live in m_kinds, and two
 * cumulative-weight tables are built from them lazily: one over all eligible kinds, and one over
 * codes up to 10 that gives the colour of a random colour remover. Choose turns a kind code into a
 * Choice of code and value. Build copies the kind's prototype sprite and constructs the matching
 * Ball class. NextStep advances the step count that kind delays are measured against.
 */
#include "zk/board/BallGenerator.h"

#include "vyr/core/Random.h"
#include "vyr/game/Sprite.h"
#include "zk/board/BallSprite.h"
#include "zk/board/TimedBalls.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

namespace zk
{
namespace
{

// The largest code of a plain colour.
constexpr std::uint32_t maxColorCode = 10;

template <class Kind>
core::ptr<Ball> Make(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize,
                     std::uint32_t value)
{
    // Every kind shares the (sprite, cell size, value) constructor, so one function-pointer type
    // covers the whole table.
    return core::ptr<Ball>(new Kind(sprite, cellSize, value));
}

using Maker = core::ptr<Ball> (*)(const core::ptr<game::Sprite>&, const math::Point&,
                                  std::uint32_t);

// The kinds with a class of their own; colour removers and plain balls aside.
constexpr std::pair<std::uint32_t, Maker> specialKinds[] = {
    {BadBall::Code, &Make<BadBall>},
    {RemoveRow::Code, &Make<RemoveRow>},
    {RemoveCol::Code, &Make<RemoveCol>},
    {RemoveCross::Code, &Make<RemoveCross>},
    {RemoveBlock::Code, &Make<RemoveBlock>},
    {RemoveDiagonalLeft::Code, &Make<RemoveDiagonalLeft>},
    {RemoveDiagonalRight::Code, &Make<RemoveDiagonalRight>},
    {RemoveDiagonalCross::Code, &Make<RemoveDiagonalCross>},
    {AddTime::Code, &Make<AddTime>},
    {ReplaterBall::Code, &Make<ReplaterBall>},
    {MakeBadBall::Code, &Make<MakeBadBall>},
};

} // namespace

// Example: weights 100, 100 and 50 give cumulative totals 100, 200 and 250; r = 150 lands on the
// second entry, since 200 is the first total above it.
std::uint32_t BallGenerator::Draw::Pick() const
{
    if (cumulative.empty())
    {
        return 0;
    }
    const std::uint64_t total = cumulative.back().first;
    // Random::Int takes int bounds, so the top is clamped to INT_MAX; r stays below the total, so
    // upper_bound always finds an entry.
    const int last = static_cast<int>(std::min<std::uint64_t>(total - 1, INT_MAX));
    const auto r = static_cast<std::uint64_t>(core::Random::Instance()->Int(0, last));
    const auto entry =
        std::upper_bound(cumulative.begin(), cumulative.end(), r,
                         [](std::uint64_t value, const auto& item) { return value < item.first; });
    return entry->second;
}

void BallGenerator::Clear()
{
    // Emptying both tables makes the next creation rebuild them from the new kinds; cell size,
    // sprite size and the hide flag are kept.
    m_kinds.clear();
    m_allKinds.cumulative.clear();
    m_colours.cumulative.clear();
    m_step = 0;
}

void BallGenerator::AddKind(std::uint32_t code, const core::ptr<game::Sprite>& sprite,
                            std::uint32_t weight, std::uint32_t delay)
{
    // A kind of weight 0 can still be made by its code but is never drawn.
    m_kinds[code] = Kind{delay, weight, sprite};
}

void BallGenerator::SetSpriteSize(const math::Point& size)
{
    m_spriteSize = size;
    // The flag tells a size that was set apart from the default-constructed one.
    m_resizeSprites = true;
}

void BallGenerator::NextStep()
{
    ++m_step;
    // Only the all-kinds table is rebuilt; the colour table keeps its entries.
    Rebuild(m_allKinds, UINT32_MAX);
}

bool BallGenerator::IsEligible(const Kind& kind) const
{
    return kind.delay == 0 || kind.delay <= m_step;
}

void BallGenerator::Rebuild(Draw& draw, std::uint32_t maxCode) const
{
    // Entries come in ascending code order because m_kinds is a map; kinds with zero weight or not
    // yet eligible are left out, so no entry has an empty interval.
    draw.cumulative.clear();
    std::uint64_t total = 0;
    for (const auto& [code, kind] : m_kinds)
    {
        if (code <= maxCode && kind.weight != 0 && IsEligible(kind))
        {
            total += kind.weight;
            draw.cumulative.emplace_back(total, code);
        }
    }
}

void BallGenerator::RebuildWhenEmpty()
{
    // Rebuilt only when empty, so after Clear the first creation builds both tables.
    if (m_allKinds.IsEmpty())
    {
        Rebuild(m_allKinds, UINT32_MAX);
    }
    if (m_colours.IsEmpty())
    {
        Rebuild(m_colours, maxColorCode);
    }
}

core::ptr<Ball> BallGenerator::CreateBall(std::uint32_t code)
{
    RebuildWhenEmpty();
    return Build(Choose(code));
}

core::ptr<Ball> BallGenerator::CreateBallFromChar(char c)
{
    const std::uint32_t code = CodeOfChar(c);
    // A character without a code gives no ball and touches no table.
    return code != 0 ? CreateBall(code) : core::ptr<Ball>();
}

core::ptr<Ball> BallGenerator::CreateRandomBall()
{
    return Build(ChooseRandom());
}

BallGenerator::Choice BallGenerator::ChooseRandom()
{
    RebuildWhenEmpty();
    // With no eligible weight at all the result is the empty Choice, which Build turns into no
    // ball.
    return m_allKinds.IsEmpty() ? Choice() : Choose(m_allKinds.Pick());
}

BallGenerator::Choice BallGenerator::Choose(std::uint32_t code)
{
    if (!m_kinds.contains(code))
    {
        return {};
    }
    if (code == RemoveColor::Code)
    {
        // A random colour remover keeps its own code as its kind and draws its colour value from
        // the colour table.
        return m_colours.IsEmpty() ? Choice() : Choice{code, m_colours.Pick()};
    }
    const bool colorRemover =
        code >= RemoveColor::FirstColorCode && code < RemoveColor::FirstColorCode + Ball::MaxColor;
    // Fixed-colour removers map to colours 1 to MaxColor: FirstColorCode gives 1 and
    // FirstColorCode + 7 gives 8. Any other code is its own value.
    return {code, colorRemover ? code - RemoveColor::FirstColorCode + 1 : code};
}

core::ptr<Ball> BallGenerator::Build(const Choice& choice)
{
    const auto kind = m_kinds.find(choice.code);
    if (kind == m_kinds.end())
    {
        return {};
    }
    // Each ball gets its own sprite from the kind's prototype; a kind without a prototype builds a
    // ball with no sprite.
    const core::ptr<game::Sprite> sprite = CopyBallSprite(kind->second.sprite);
    if (sprite)
    {
        if (m_resizeSprites)
        {
            sprite->SetSize(m_spriteSize);
        }
        sprite->HideEffects(m_hideEffects);
    }
    // Kinds with a class of their own are matched by code first.
    for (const auto& [code, make] : specialKinds)
    {
        if (code == choice.code)
        {
            return make(sprite, m_cellSize, choice.value);
        }
    }
    // A code equal to its value is a plain colour; otherwise the ball is a colour remover valued
    // by its colour, e.g. Choice{16, 4} builds a RemoveColor of value 4.
    return choice.code == choice.value ? Make<Ball>(sprite, m_cellSize, choice.value)
                                       : Make<RemoveColor>(sprite, m_cellSize, choice.value);
}

std::uint32_t BallGenerator::CodeOfChar(char c)
{
    if (c >= '1' && c <= '8')
    {
        // '1' to '8' are the plain colours 1 to 8.
        return static_cast<std::uint32_t>(c - '0');
    }
    // Codes of 'a' to 't'; 0 where a letter gives no ball.
    constexpr std::string_view letters = "abcdefghijklmnopqrst";
    constexpr std::uint32_t codes[] = {11, 15, 13, 14, 12, 16, 23, 24, 18, 17,
                                       19, 20, 21, 22, 26, 27, 25, 28, 29, 30};
    const std::size_t index = letters.find(c);
    // Example: 'c' is at index 2 and gives code 13; '9' or 'u' gives 0.
    return index != std::string_view::npos ? codes[index] : 0;
}

} // namespace zk
