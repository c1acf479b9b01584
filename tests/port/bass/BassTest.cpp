/*
 * Tests the port::bass audio layer from end to end. It covers opening one output at a time, the
 * volume settings, decoding of WAV, Ogg and tracker data, and the play, stop, pause and free rules
 * for sample channels, streams and music. OpenOutput opens the first output at 44100 Hz for each
 * test and frees it afterwards, and samples are loaded with room for ten playbacks at once.
 * DiskOutput switches SDL to its disk audio driver and measures the peak of the written file, so
 * the volume cases can check that the heard loudness is the product of the volumes.
 */
#include "port/bass/Bass.h"

#include "tests/port/bass/TestSounds.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace bass = port::bass;
using namespace testsounds;
using testsupport::ScopedEnvironment;
using testsupport::TempFolder;

namespace
{

// Output rate in Hz passed to every Init.
constexpr std::uint32_t Rate = 44100;
// Playbacks allowed per loaded sample at once. The take-over test starts one more than this, and
// the mixer test multiplies it by the number of samples.
constexpr std::uint32_t Playbacks = 10;

class OpenOutput : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(bass::Init(bass::Output::First, Rate)); }
    void TearDown() override { bass::Free(); }

    static bass::Handle Load(const Bytes& file)
    {
        return bass::SampleLoad(file.data(), file.size(), Playbacks);
    }

    // A channel of the sample, started with the given flags.
    static bass::Handle Play(bass::Handle sample, std::uint32_t flags = 0)
    {
        // Flags are set before play, so a loop flag applies from the first pass.
        const bass::Handle channel = bass::SampleGetChannel(sample);
        bass::ChannelSetFlags(channel, flags);
        bass::ChannelPlay(channel, false);
        return channel;
    }
};

bool IsPlaying(bass::Handle channel)
{
    return bass::ChannelIsActive(channel) == bass::Activity::Playing;
}

} // namespace

TEST(BassOutput, OneOutputAtATime)
{
    // A second Init while one output is open fails for either output kind. After Free, Init
    // succeeds again.
    ASSERT_TRUE(bass::Init(bass::Output::First, Rate));
    EXPECT_FALSE(bass::Init(bass::Output::First, Rate));
    EXPECT_FALSE(bass::Init(bass::Output::NoSound, Rate));
    bass::Free();
    EXPECT_TRUE(bass::Init(bass::Output::First, Rate));
    bass::Free();
}

TEST(BassOutput, NoSoundWorksWhenNoDeviceDoes)
{
    // The nonexistent driver makes the real device fail to open, yet NoSound still opens and lets
    // a channel report that it is playing.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    ASSERT_FALSE(bass::Init(bass::Output::First, Rate));
    ASSERT_TRUE(bass::Init(bass::Output::NoSound, Rate));

    const Bytes wav = MakeWav(2000);
    const bass::Handle channel =
        bass::SampleGetChannel(bass::SampleLoad(wav.data(), wav.size(), Playbacks));
    EXPECT_TRUE(bass::ChannelPlay(channel, false));
    EXPECT_TRUE(IsPlaying(channel));
    bass::Free();
}

TEST(BassOutput, CallsWithoutAnOutputFailQuietly)
{
    // No Init here, so every call must fail or return a neutral value. MaxVolume still reads 100
    // with no output, and Free is expected to do no harm.
    const Bytes wav = MakeWav(100);
    EXPECT_EQ(bass::SampleLoad(wav.data(), wav.size(), Playbacks), 0u);
    EXPECT_FALSE(bass::SetVolume(50));
    EXPECT_EQ(bass::GetVolume(), 0u);
    EXPECT_EQ(bass::GetConfig(bass::Config::MaxVolume), 100u);
    EXPECT_FALSE(bass::ChannelPlay(1, true));
    EXPECT_EQ(bass::ChannelIsActive(1), bass::Activity::Stopped);
    EXPECT_FALSE(bass::Pause());
    bass::Free();
}

TEST_F(OpenOutput, VolumesStartFullAndRefuseValuesAboveTheMaximum)
{
    // The maximum is read rather than assumed; the reopening test below expects it to be 100.
    const std::uint32_t max = bass::GetConfig(bass::Config::MaxVolume);
    EXPECT_EQ(bass::GetVolume(), max);
    EXPECT_EQ(bass::GetConfig(bass::Config::SampleVolume), max);
    EXPECT_EQ(bass::GetConfig(bass::Config::StreamVolume), max);

    EXPECT_TRUE(bass::SetVolume(30));
    EXPECT_TRUE(bass::SetConfig(bass::Config::SampleVolume, 40));
    EXPECT_TRUE(bass::SetConfig(bass::Config::StreamVolume, 0));
    EXPECT_FALSE(bass::SetVolume(max + 1));
    // A value far above the maximum is refused just like max + 1. MaxVolume is read-only, so
    // setting it fails and the value read back is unchanged.
    EXPECT_FALSE(bass::SetConfig(bass::Config::SampleVolume, 0xFFFFFFCEu));
    EXPECT_FALSE(bass::SetConfig(bass::Config::MaxVolume, 10));

    EXPECT_EQ(bass::GetVolume(), 30u);
    EXPECT_EQ(bass::GetConfig(bass::Config::SampleVolume), 40u);
    EXPECT_EQ(bass::GetConfig(bass::Config::StreamVolume), 0u);
    EXPECT_EQ(bass::GetConfig(bass::Config::MaxVolume), max);
}

TEST_F(OpenOutput, ReopeningStartsAtFullVolumeAgain)
{
    // Free discards the set volumes, so the next Init starts at 100 again.
    bass::SetVolume(10);
    bass::SetConfig(bass::Config::SampleVolume, 10);
    bass::Free();
    ASSERT_TRUE(bass::Init(bass::Output::First, Rate));
    EXPECT_EQ(bass::GetVolume(), 100u);
    EXPECT_EQ(bass::GetConfig(bass::Config::SampleVolume), 100u);
}

TEST_F(OpenOutput, BadSoundFilesGiveNoHandle)
{
    const Bytes wav = MakeWav(500);
    const Bytes ogg = TestFile("tone.ogg");
    // Each bad input must give handle 0 from both SampleLoad and StreamCreate: empty data, plain
    // text, a WAV cut to its first 20 bytes and an Ogg cut to 200 bytes.
    const struct
    {
        const char* what;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"text", Bytes{'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'}},
        {"wav header only", Bytes(wav.begin(), wav.begin() + 20)},
        {"ogg cut short", Bytes(ogg.begin(), ogg.begin() + 200)},
    };
    for (const auto& bad : cases)
    {
        SCOPED_TRACE(bad.what);
        EXPECT_EQ(Load(bad.file), 0u);
        EXPECT_EQ(bass::StreamCreate(bad.file.data(), bad.file.size(), 0), 0u);
    }
    // A null pointer with a nonzero size is refused too.
    EXPECT_EQ(bass::SampleLoad(nullptr, 100, Playbacks), 0u);
    EXPECT_EQ(bass::MusicLoad(nullptr, 100, bass::MusicLoop), 0u);
}

TEST_F(OpenOutput, HandleZeroIsRefusedEverywhere)
{
    // 0 is the failure handle returned by every loader, so passing it back must be refused, or
    // read as stopped, by every call.
    EXPECT_EQ(bass::SampleGetChannel(0), 0u);
    EXPECT_FALSE(bass::SampleFree(0));
    EXPECT_FALSE(bass::StreamFree(0));
    EXPECT_FALSE(bass::MusicFree(0));
    EXPECT_FALSE(bass::ChannelPlay(0, true));
    EXPECT_FALSE(bass::ChannelStop(0));
    EXPECT_FALSE(bass::ChannelSetFlags(0, bass::SampleLoop));
    EXPECT_FALSE(bass::ChannelSetVolume(0, 50));
    EXPECT_EQ(bass::ChannelGetFlags(0), 0u);
    EXPECT_EQ(bass::ChannelIsActive(0), bass::Activity::Stopped);
}

TEST_F(OpenOutput, DecodesWavAndOgg)
{
    EXPECT_NE(Load(MakeWav(100)), 0u);
    // A rate other than the output's 44100 still loads.
    EXPECT_NE(Load(MakeWav(100, 22050)), 0u);
    EXPECT_NE(Load(TestFile("tone.ogg")), 0u);
}

TEST_F(OpenOutput, SampleChannelPlaysOnceUnlessLooped)
{
    // The unlooped channel is waited on until it stops. 150 ms later the looped one still plays,
    // and the ended channel can no longer be played.
    const bass::Handle sample = Load(MakeWav(250));
    const bass::Handle once = Play(sample);
    const bass::Handle looped = Play(sample, bass::SampleLoop);
    EXPECT_TRUE(IsPlaying(once));
    EXPECT_TRUE(IsPlaying(looped));

    EXPECT_TRUE(WaitUntil([&] { return !IsPlaying(once); }));
    SleepMs(150);
    EXPECT_TRUE(IsPlaying(looped));
    EXPECT_FALSE(bass::ChannelPlay(once, false)) << "an ended channel is gone";
}

TEST_F(OpenOutput, TheOldestPlaybackIsTakenOverWhenAllAreBusy)
{
    const bass::Handle sample = Load(MakeWav(100));
    std::vector<bass::Handle> channels;
    // Playbacks + 1 = 11 looped channels of one sample. The eleventh takes over the oldest, so the
    // first handle reads stopped and cannot be restarted, the other ten play, and all eleven
    // handles are distinct.
    for (std::uint32_t i = 0; i <= Playbacks; ++i)
    {
        channels.push_back(Play(sample, bass::SampleLoop));
    }
    EXPECT_EQ(bass::ChannelIsActive(channels.front()), bass::Activity::Stopped);
    for (std::size_t i = 1; i < channels.size(); ++i)
    {
        EXPECT_TRUE(IsPlaying(channels[i])) << "channel " << i;
    }
    EXPECT_EQ(std::set<bass::Handle>(channels.begin(), channels.end()).size(), channels.size());
    EXPECT_FALSE(bass::ChannelPlay(channels.front(), true));
}

TEST_F(OpenOutput, MoreSoundsThanMixerChannelsAllPlay)
{
    const Bytes wav = MakeWav(100);
    std::vector<bass::Handle> channels;
    // 8 samples with 10 looped playbacks each make 80 channels, and all of them must be playing at
    // once.
    for (int sample = 0; sample < 8; ++sample)
    {
        const bass::Handle handle = Load(wav);
        for (std::uint32_t i = 0; i < Playbacks; ++i)
        {
            channels.push_back(Play(handle, bass::SampleLoop));
        }
    }
    for (const bass::Handle channel : channels)
    {
        EXPECT_TRUE(IsPlaying(channel));
    }
}

TEST_F(OpenOutput, MixerChannelsAreReusedButHandlesAreNot)
{
    // Looped, so that no channel ends on its own before it is checked.
    const bass::Handle sample = Load(MakeWav(20));
    // 100 play-and-stop rounds must each give a handle never seen before and a channel that plays,
    // so a stopped channel's handle is never handed out again.
    std::set<bass::Handle> seen;
    for (int round = 0; round < 100; ++round)
    {
        const bass::Handle channel = Play(sample, bass::SampleLoop);
        ASSERT_TRUE(seen.insert(channel).second);
        ASSERT_TRUE(IsPlaying(channel));
        bass::ChannelStop(channel);
    }
}

TEST_F(OpenOutput, StoppedAndFreedChannelsStop)
{
    const bass::Handle sample = Load(MakeWav(100));
    const bass::Handle stopped = Play(sample, bass::SampleLoop);
    const bass::Handle freed = Play(sample, bass::SampleLoop);

    // Stopping one channel leaves the other playing, and a stopped channel cannot be played again.
    EXPECT_TRUE(bass::ChannelStop(stopped));
    EXPECT_EQ(bass::ChannelIsActive(stopped), bass::Activity::Stopped);
    EXPECT_FALSE(bass::ChannelPlay(stopped, true));
    EXPECT_TRUE(IsPlaying(freed));

    // Freeing the sample stops every channel it still has, and afterwards SampleGetChannel on the
    // freed handle gives 0.
    EXPECT_TRUE(bass::SampleFree(sample));
    EXPECT_EQ(bass::ChannelIsActive(freed), bass::Activity::Stopped);
    EXPECT_EQ(bass::SampleGetChannel(sample), 0u);
}

TEST_F(OpenOutput, ChannelVolumeIsKeptPerChannel)
{
    const bass::Handle channel = Play(Load(MakeWav(100)), bass::SampleLoop);
    EXPECT_TRUE(bass::ChannelSetVolume(channel, 25));
    // 101 is above the maximum of 100 and is refused, and the channel keeps playing.
    EXPECT_FALSE(bass::ChannelSetVolume(channel, 101));
    EXPECT_TRUE(IsPlaying(channel));
}

TEST_F(OpenOutput, PauseHoldsEveryChannelAndStartContinues)
{
    const Bytes wav = MakeWav(250);
    const bass::Handle sample = Load(wav);
    const bass::Handle stream = bass::StreamCreate(wav.data(), wav.size(), 0);
    const bass::Handle before = Play(sample);
    ASSERT_TRUE(bass::ChannelPlay(stream, true));
    // Pause also holds channels started after it, so during is paused as soon as it is played.
    ASSERT_TRUE(bass::Pause());
    const bass::Handle during = Play(sample);
    EXPECT_EQ(bass::ChannelIsActive(before), bass::Activity::Paused);
    EXPECT_EQ(bass::ChannelIsActive(during), bass::Activity::Paused);
    EXPECT_EQ(bass::ChannelIsActive(stream), bass::Activity::Paused);

    // The paused channels and stream still read as paused after this wait, so a pause holds their
    // position rather than letting them run out; Start then resumes all three.
    SleepMs(400);
    EXPECT_EQ(bass::ChannelIsActive(before), bass::Activity::Paused) << "held, not finished";
    EXPECT_EQ(bass::ChannelIsActive(stream), bass::Activity::Paused) << "held, not finished";
    ASSERT_TRUE(bass::Start());
    EXPECT_TRUE(IsPlaying(before));
    EXPECT_TRUE(IsPlaying(during));
    EXPECT_TRUE(IsPlaying(stream));
}

TEST_F(OpenOutput, StreamsShareTheMusicSlot)
{
    // Only one stream plays at a time: playing b stops a.
    const Bytes first = MakeWav(2000);
    const Bytes second = MakeWav(250);
    const bass::Handle a = bass::StreamCreate(first.data(), first.size(), 0);
    const bass::Handle b = bass::StreamCreate(second.data(), second.size(), 0);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);

    EXPECT_TRUE(bass::ChannelPlay(a, true));
    EXPECT_TRUE(IsPlaying(a));
    EXPECT_TRUE(bass::ChannelPlay(b, true));
    EXPECT_TRUE(IsPlaying(b));
    EXPECT_EQ(bass::ChannelIsActive(a), bass::Activity::Stopped);
    EXPECT_TRUE(WaitUntil([&] { return !IsPlaying(b); }));

    // Once b has ended, a can play again, be stopped and be freed; after that its handle refuses
    // to play.
    EXPECT_TRUE(bass::ChannelPlay(a, false));
    EXPECT_TRUE(bass::ChannelStop(a));
    EXPECT_EQ(bass::ChannelIsActive(a), bass::Activity::Stopped);
    EXPECT_TRUE(bass::StreamFree(a));
    EXPECT_FALSE(bass::ChannelPlay(a, true));
}

TEST_F(OpenOutput, LoopedStreamRepeats)
{
    const Bytes wav = MakeWav(60);
    const bass::Handle stream = bass::StreamCreate(wav.data(), wav.size(), 0);
    // The loop flag set on a stream is read back unchanged and keeps the short sound playing past
    // the 200 ms wait.
    ASSERT_TRUE(bass::ChannelSetFlags(stream, bass::SampleLoop));
    EXPECT_EQ(bass::ChannelGetFlags(stream), bass::SampleLoop);
    ASSERT_TRUE(bass::ChannelPlay(stream, true));
    SleepMs(200);
    EXPECT_TRUE(IsPlaying(stream));
}

TEST_F(OpenOutput, FreeingThePlayingStreamStopsIt)
{
    const Bytes wav = MakeWav(2000);
    const bass::Handle stream = bass::StreamCreate(wav.data(), wav.size(), 0);
    ASSERT_TRUE(bass::ChannelPlay(stream, true));
    EXPECT_TRUE(bass::StreamFree(stream));
    EXPECT_EQ(bass::ChannelIsActive(stream), bass::Activity::Stopped);
}

TEST_F(OpenOutput, TrackerMusicLoadsFromACopyAndLoops)
{
    // The buffer is zeroed after loading, yet playback still works, so the music handle does not
    // depend on the caller's buffer.
    Bytes module = MakeTrackerModule();
    const bass::Handle music = bass::MusicLoad(module.data(), module.size(), bass::MusicLoop);
    ASSERT_NE(music, 0u);
    std::fill(module.begin(), module.end(), 0);

    EXPECT_TRUE(bass::ChannelPlay(music, true));
    SleepMs(100);
    EXPECT_TRUE(IsPlaying(music));
    EXPECT_TRUE(bass::MusicFree(music));
    EXPECT_EQ(bass::ChannelIsActive(music), bass::Activity::Stopped);
}

// The disk driver writes what the mixer produces to a file.
class DiskOutput : public ::testing::Test
{
protected:
    // m_folder is declared first, so it already exists when m_file's path is built from it. The
    // two variables make SDL's disk driver write the mix to output.raw.
    DiskOutput()
        : m_driver("SDL_AUDIODRIVER", "disk"),
          m_file("SDL_DISKAUDIOFILE", (m_folder.Path() / "output.raw").string())
    {
    }

    // Runs the action on an open disk output, lets it sound for a while and
    // returns what was written.
    template <class Action> Bytes Record(Action action)
    {
        // EXPECT rather than ASSERT, since gtest's ASSERT can only be used in functions returning
        // void. The file is read only after Free has closed the output.
        EXPECT_TRUE(bass::Init(bass::Output::First, Rate));
        action();
        SleepMs(300);
        bass::Free();
        return ReadFile(m_folder.Path() / "output.raw");
    }

    TempFolder m_folder;
    ScopedEnvironment m_driver;
    ScopedEnvironment m_file;
};

// One volume case. loudness is the expected peak as a fraction of TonePeak; stream cases leave
// channel unused because a stream gets no channel volume.
struct VolumeCase
{
    const char* what;
    bool stream;
    std::uint32_t channel;
    std::uint32_t global; // of samples or of streams
    std::uint32_t master;
    double loudness;
};

// gtest calls this to print a case in failure messages, so only its name shows.
void PrintTo(const VolumeCase& volumes, std::ostream* out)
{
    *out << volumes.what;
}

class DiskVolume : public DiskOutput, public ::testing::WithParamInterface<VolumeCase>
{
};

TEST_P(DiskVolume, LoudnessIsTheProductOfTheVolumes)
{
    // Worked example: AllHalved has channel, sample and master volumes of 50 each, giving 0.5 ×
    // 0.5 × 0.5 = 0.125 of TonePeak. HalvedStream has stream and master volumes of 50, giving
    // 0.25.
    const VolumeCase& volumes = GetParam();
    const Bytes wav = MakeWav(1000);
    const Bytes output = Record(
        [&]
        {
            bass::SetVolume(volumes.master);
            if (volumes.stream)
            {
                bass::SetConfig(bass::Config::StreamVolume, volumes.global);
                bass::ChannelPlay(bass::StreamCreate(wav.data(), wav.size(), 0), true);
                return;
            }
            bass::SetConfig(bass::Config::SampleVolume, volumes.global);
            const bass::Handle channel =
                bass::SampleGetChannel(bass::SampleLoad(wav.data(), wav.size(), Playbacks));
            bass::ChannelSetVolume(channel, volumes.channel);
            bass::ChannelPlay(channel, false);
        });
    ASSERT_FALSE(output.empty());
    // The tolerance is a fixed 3% of TonePeak and does not scale with the expected loudness, so
    // SilentChannel must peak below 0.03 × TonePeak.
    EXPECT_NEAR(Peak(output), volumes.loudness * TonePeak, 0.03 * TonePeak);
}

// The name generator uses each case's what as its test name, so every name must be a valid
// identifier and unique.
INSTANTIATE_TEST_SUITE_P(Volumes, DiskVolume,
                         ::testing::Values(VolumeCase{"Full", false, 100, 100, 100, 1.0},
                                           VolumeCase{"HalfChannel", false, 50, 100, 100, 0.5},
                                           VolumeCase{"HalfSamples", false, 100, 50, 100, 0.5},
                                           VolumeCase{"HalfMaster", false, 100, 100, 50, 0.5},
                                           VolumeCase{"AllHalved", false, 50, 50, 50, 0.125},
                                           VolumeCase{"SilentChannel", false, 0, 100, 100, 0.0},
                                           VolumeCase{"FullStream", true, 100, 100, 100, 1.0},
                                           VolumeCase{"HalvedStream", true, 100, 50, 50, 0.25}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info)
                         { return info.param.what; });

TEST_F(DiskOutput, TrackerMusicIsHeard)
{
    const Bytes module = MakeTrackerModule();
    const Bytes output = Record(
        [&] {
            bass::ChannelPlay(bass::MusicLoad(module.data(), module.size(), bass::MusicLoop), true);
        });
    // Only a peak above 1000 is required, since the module's level is not predicted here.
    EXPECT_GT(Peak(output), 1000);
}
