#pragma once

#include "vyr/core/Singleton.h"

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace core
{

// The one random sequence of the process: a 15-bit generator (draws 0..32767)
// seeded from the calendar time in seconds when first used.
class Random : public Singleton<Random>
{
public:
    static constexpr int MaxDraw = 32767;

    Random();

    // Closed range; the bounds may come in either order.
    float Float(float min, float max);
    // Closed range; equal bounds return at once without drawing.
    int Int(int a, int b);
    int Next();
    // A random byte of one draw, 0 half of the time.
    std::int8_t NextByte();

    // For tests: restart the sequence, or make the next draws these values
    // (each taken modulo 32768) before the sequence goes on.
    void Seed(std::uint32_t seed);
    void Force(std::initializer_list<int> draws);

private:
    std::uint32_t m_state;
    std::deque<int> m_forced;
};

} // namespace core
