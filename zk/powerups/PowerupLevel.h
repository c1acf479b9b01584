#pragma once

#include "vyr/io/Options.h"

#include <cstdint>
#include <vector>

class TiXmlElement;

// One level of a power-up: its price in tokens, the options the board reads
// when it acts, and how long it takes to fill up again.
class PowerupLevel : public core::Options
{
public:
    // Reads a "level" element: its "price", its "option" children (a name
    // given twice keeps the later value) and the "time" of each "level" child
    // of its first "filling_time".
    explicit PowerupLevel(const TiXmlElement& element);

    std::uint32_t GetPrice() const { return m_price; }

    // Milliseconds: the duration at the index, the last one past the end,
    // 1000 when the level lists none.
    std::uint32_t GetFillingTime(std::uint32_t index) const;

private:
    std::uint32_t m_price = 0;
    std::vector<std::uint32_t> m_fillingTimes;
};
