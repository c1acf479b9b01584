// layer: zk
// Turns its bytes into settings, a level (size up to 22 by 16, map layers of
// any length, options and bonuses) and a run of frames, hovers, clicks,
// pauses, gravity steps and pokes. After each of them every ball stands in
// the cell that holds it and aims at most one cell down, and the plates left
// equal the plates on the board.
#include "fuzz/BoardCheck.h"
#include "fuzz/Bytes.h"
#include "fuzz/PrivateFolder.h"
#include "tests/support/GameClock.h"
#include "vyr/core/Random.h"
#include "vyr/io/Config.h"
#include "vyr/io/Loader.h"
#include "vyr/io/MemoryStream.h"
#include "zk/board/Board.h"
#include "zk/levels/Level.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

using fuzzing::Bytes;

constexpr const char* bonusNames[] = {"c_0",          "c_3",           "badball",
                                      "remove_color", "remove_color4", "replater",
                                      "makebadballs", "remove_row",    "addtime"};

// Characters each layer draws its cells from.
constexpr const char* layerAlphabets[] = {"0111", "00001", "01234",
                                          "0123456789abcdefghijklmnopqrstu", "001"};

// The timings the board reads, as defaults so nothing is saved.
void ReadSettings(Bytes& bytes)
{
    std::string settings;
    for (const char* key : {"fall_delay", "bonus_animation_length",
                            "bonus_animation_emissions_count", "wow1", "wow2", "wow3"})
    {
        const std::uint8_t value = bytes.Next();
        settings += std::string(key) + " = " +
                    std::to_string(value % 4 == 0 ? value / 4 : value * 13) + "\n";
    }
    core::Config::Instance()->Parse(
        core::ptr<io::IStream>(
            new io::MemoryStream(settings.data(), static_cast<std::uint32_t>(settings.size()))),
        true);
}

// A point around the board: mostly on it, sometimes far off.
math::Point ReadPoint(Bytes& bytes, unsigned width, unsigned height)
{
    const std::uint8_t kind = bytes.Next();
    if (kind % 16 == 0)
    {
        return {(kind % 3 - 1.0f) * 1e20f, (kind % 5 - 2.0f) * 1e20f};
    }
    return {bytes.Next() % (width * 10 + 20) - 10.0f, bytes.Next() % (height * 10 + 20) - 10.0f};
}

core::ptr<Level> ReadLevel(Bytes& bytes, unsigned cells)
{
    core::ptr<Level> level(new Level);
    level->Set("time_limit", Value(std::to_string(bytes.Next())));
    level->Set("colors", Value(std::to_string(bytes.Next() % 10)));
    level->Set("tokens_count",
               Value(std::to_string(bytes.Next() % 8 == 0 ? bytes.Next32() : bytes.Next() % 20)));
    level->Set("tokens5_count", Value(std::to_string(bytes.Next() % 5)));
    level->Set("tokens10_count", Value(std::to_string(bytes.Next() % 5)));
    for (const char* name : bonusNames)
    {
        const std::uint8_t kind = bytes.Next();
        if (kind % 3 != 0)
        {
            const std::uint32_t prob = kind % 3 == 1 ? bytes.Next() : bytes.Next32();
            level->SetBonus(name, Bonus(name, prob, bytes.Next() % 3));
        }
    }
    std::string map;
    const unsigned layers = bytes.Next() % 7;
    for (unsigned layer = 0; layer < layers; ++layer)
    {
        const std::string alphabet = layerAlphabets[layer % 5];
        const unsigned length = bytes.Next() % 8 == 0 ? bytes.Next() % (cells + 3) : cells;
        map += layer == 0 ? "" : ";";
        for (unsigned i = 0; i < length; ++i)
        {
            map += alphabet[bytes.Next() % alphabet.size()];
        }
    }
    level->Set("map", Value(map));
    return level;
}

} // namespace

// No data files; the settings file goes to a private folder.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    io::Loader::Instance()->ClearSources();
    core::Config::SetPath(fuzzing::MakePrivateFolder("velmora-board-fuzz") + "config.cfg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    testsupport::GameClock clock(1000);
    core::Random::Instance()->Seed(bytes.Next());
    ReadSettings(bytes);
    const unsigned width = 1 + bytes.Next() % 22;
    const unsigned height = 1 + bytes.Next() % 16;
    zk::Board board(width, height);
    board.SetCellSize({10, 10});
    board.SetLevel(ReadLevel(bytes, width * height));
    fuzzing::CheckBoard(board);
    // Each step walks the whole board, so big boards get fewer of them: every
    // input stays cheap enough for thousands of runs in a short fuzzing slot.
    const unsigned steps = std::clamp(12000u / (width * height), 48u, 400u);
    for (unsigned step = 0; step < steps && !bytes.IsEmpty(); ++step)
    {
        const std::uint8_t action = bytes.Next();
        const int x = bytes.Next() % (width + 1);
        const int y = bytes.Next() % (height + 1);
        switch (action % 20)
        {
        case 12:
        case 13:
            board.Hover(ReadPoint(bytes, width, height));
            break;
        case 14:
        case 15:
            board.Click(ReadPoint(bytes, width, height));
            break;
        case 16:
            board.Pause();
            break;
        case 17:
            board.Resume();
            break;
        case 18:
        case 19:
            clock.Advance(action % 3 == 0 ? 51u * (action % 5) : 4000u * (action % 7));
            board.Update();
            break;
        case 6:
            board.OnMouseUp();
            break;
        case 7:
            if (board.Contains(x, y))
            {
                board.AddPlate(x, y);
            }
            break;
        case 8:
            board.CleanLevel();
            break;
        case 9:
            clock.Advance(1000u * (action % 7));
            for (unsigned cx = 0; cx < width; ++cx)
            {
                for (unsigned cy = 0; cy < height; ++cy)
                {
                    if (const core::ptr<zk::Ball> ball =
                            board.GetBall(static_cast<int>(cx), static_cast<int>(cy)))
                    {
                        ball->Update(clock.Now());
                    }
                }
            }
            break;
        case 10:
            if (board.Contains(x, y))
            {
                board.PutBallFromChar(x, y, static_cast<char>(bytes.Next()));
            }
            break;
        case 11:
            if (action % 5 == 0)
            {
                board.Reset();
            }
            break;
        default:
            clock.Advance(51);
            board.CommitMoves();
            board.FallAndRefill();
            break;
        }
        fuzzing::CheckBoard(board);
    }
    return 0;
}
