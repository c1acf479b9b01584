// layer: vyr_game
// Reads a score file from outside data: the table must hold at most ten
// entries, none of score 0, in descending order of score. The table is then
// saved with its own writer into a private folder (in memory where the
// machine has /dev/shm) and loaded again: every entry must read back equal.
#include "fuzz/PrivateFolder.h"
#include "vyr/game/ScoreTable.h"
#include "vyr/io/BufferStream.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

std::string savedFile;

void CheckOrder(const game::ScoreTable& table)
{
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
}

void CheckReadsBackEqual(const game::ScoreTable& table)
{
    table.Save(savedFile);
    game::ScoreTable saved;
    saved.Load(savedFile);
    for (std::uint32_t i = 0; i < 10; ++i)
    {
        const core::ptr<game::ScoreEntry> entry = table.GetEntry(i);
        const core::ptr<game::ScoreEntry> back = saved.GetEntry(i);
        if (entry->GetScore() == 0)
        {
            break;
        }
        if (back->GetName() != entry->GetName() || back->GetScore() != entry->GetScore() ||
            back->GetTime() != entry->GetTime())
        {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::filesystem::path shared("/dev/shm");
    const std::filesystem::path parent =
        std::filesystem::is_directory(shared) ? shared : std::filesystem::temp_directory_path();
    savedFile = fuzzing::MakePrivateFolder("velmora-score-fuzz", parent) + "scores.sc";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    game::ScoreTable table;
    table.Read(core::ptr<io::IStream>(
        new io::BufferStream(std::string(reinterpret_cast<const char*>(data), size))));
    CheckOrder(table);
    CheckReadsBackEqual(table);
    return 0;
}
