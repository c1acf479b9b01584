/*
 * A linear congruential generator whose draws are bits 16 to 30 of its state, with a queue of
 * forced draws served first; Float, Int and NextByte all go through Next, so forced values reach
 * them too.
 */
#include "vyr/core/Random.h"

#include <algorithm>
#include <ctime>

namespace core
{

Random::Random() : m_state(0)
{
    Seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

float Random::Float(float min, float max)
{
    const int draw = Next();
    return static_cast<float>(min + (max - min) * (draw / static_cast<double>(MaxDraw)));
}

int Random::Int(int a, int b)
{
    if (a == b)
    {
        return a;
    }
    const std::int64_t low = std::min(a, b);
    const std::int64_t high = std::max(a, b);
    // The bounds are widened to 64 bits so that high - low + 1 cannot overflow an int.
    return static_cast<int>(low + Next() % (high - low + 1));
}

int Random::Next()
{
    if (!m_forced.empty())
    {
        const int draw = m_forced.front();
        m_forced.pop_front();
        return draw;
    }
    // Example: state 0 becomes 2531011, whose bits from 16 up give the draw 38.
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & MaxDraw);
}

std::int8_t Random::NextByte()
{
    const auto value = static_cast<std::uint32_t>(Next());
    // Takes a second draw to pick the byte; a draw stays below 32768, so bytes 2 and 3 are always
    // 0.
    const int byte = Next() % 4;
    return static_cast<std::int8_t>((value >> (8 * byte)) & 0xFF);
}

void Random::Seed(std::uint32_t seed)
{
    m_state = seed;
    m_forced.clear();
}

void Random::Force(std::initializer_list<int> draws)
{
    for (const int draw : draws)
    {
        m_forced.push_back(draw & MaxDraw);
    }
}

} // namespace core
