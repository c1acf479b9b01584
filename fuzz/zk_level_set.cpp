// layer: zk
// Reads arbitrary bytes as a level set file (root "levelset" with episodes
// and levels), writes it back and reads that again: the levels of a file in
// ASCII must come back equal. (Bytes above 127 do not survive: the written
// file declares no encoding, so they are read back as UTF-8.) The first levels are then played for
// a few steps on a board of the game's size, whose balls and plates must stay consistent.
#include "fuzz/BoardCheck.h"
#include "fuzz/PrivateFolder.h"
#include "tests/support/GameClock.h"
#include "vyr/core/Log.h"
#include "vyr/core/Random.h"
#include "vyr/io/BufferStream.h"
#include "vyr/io/Config.h"
#include "vyr/io/Loader.h"
#include "vyr/io/MemoryStream.h"
#include "zk/levels/LevelSet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

void ReadSaved(const LevelSet& levels, LevelSet& copy)
{
    copy.LoadFile(core::ptr<io::IStream>(new io::BufferStream(levels.ToXml())));
    if (copy.GetLevelCount() != levels.GetLevelCount())
    {
        std::abort();
    }
}

void CheckReadsBackEqual(const LevelSet& levels)
{
    LevelSet saved;
    ReadSaved(levels, saved);
    for (std::uint32_t i = 0; i < saved.GetLevelCount(); ++i)
    {
        if (saved.GetLevel(i)->ToXml() != levels.GetLevel(i)->ToXml())
        {
            std::abort();
        }
    }
}

bool IsAscii(const std::uint8_t* data, std::size_t size)
{
    return std::all_of(data, data + size, [](std::uint8_t byte) { return byte < 0x80; });
}

void Play(const core::ptr<Level>& level, testsupport::GameClock& clock)
{
    zk::Board board(22, 16);
    board.SetCellSize({10, 10});
    board.SetLevel(level);
    fuzzing::CheckBoard(board);
    for (const std::uint32_t step : {51u, 400u, 100000u})
    {
        clock.Advance(step);
        board.Update();
        board.CommitMoves();
        board.FallAndRefill();
        fuzzing::CheckBoard(board);
    }
}

} // namespace

// No data files and no log; the settings file goes to a private folder.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    io::Loader::Instance()->ClearSources();
    core::Log::Instance()->SetWriter(nullptr);
    core::Config::SetPath(fuzzing::MakePrivateFolder("velmora-levels-fuzz") + "config.cfg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LevelSet levels;
    levels.LoadFile(core::ptr<io::IStream>(new io::MemoryStream(data, std::uint32_t(size))));
    if (IsAscii(data, size))
    {
        CheckReadsBackEqual(levels);
    }
    testsupport::GameClock clock(1000);
    core::Random::Instance()->Seed(std::uint32_t(size));
    for (std::uint32_t i = 0; i < 2 && i < levels.GetLevelCount(); ++i)
    {
        Play(levels.GetLevel(i), clock);
    }
    return 0;
}
