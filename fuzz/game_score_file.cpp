// layer: vyr_game
// Reads a score file from outside data: the table must hold at most ten
// entries, none of score 0, in descending order of score.
#include "vyr/game/ScoreTable.h"
#include "vyr/io/BufferStream.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    game::ScoreTable table;
    table.Read(core::ptr<io::IStream>(
        new io::BufferStream(std::string(reinterpret_cast<const char*>(data), size))));
    std::uint32_t previous = UINT32_MAX;
    for (std::uint32_t i = 0; i < 10; ++i)
    {
        const std::uint32_t score = table.GetEntry(i)->GetScore();
        if (score > previous || (score == 0 && table.GetEntry(i + 1)->GetScore() != 0))
        {
            std::abort();
        }
        previous = score;
    }
    if (table.GetEntry(10)->GetScore() != 0)
    {
        std::abort();
    }
    return 0;
}
