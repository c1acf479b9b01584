/*
 * Checks audio::DeviceBASS against live BASS playback. Tests on the OpenDevice fixture build
 * samples, streams and music from generated sound bytes, then check channel ids, volume rules,
 * pausing, looping, bad input and stream ownership, asking either the device or the BASS handles
 * directly. DiskDeviceOutput instead points SDL at its disk driver and at a file in a temporary
 * folder. It runs an action on a device, closes the device and measures the peaks in the raw file
 * that was written. The audio environment variables must be in place before a device is
 * constructed, so each test that sets them does so before making its device.
 */
#include "vyr/audio/DeviceBASS.h"

#include "tests/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "vyr/audio/Device.h"
#include "vyr/audio/MusicBASS.h"
#include "vyr/audio/StreamBASS.h"
#include "vyr/io/File.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

using namespace testsounds;
using audiotest::StreamOver;
using testsupport::ScopedEnvironment;
using testsupport::TempFolder;

namespace
{

// Asks BASS about a raw handle, bypassing the device, so tests can check streams and music, which
// the device does not report by channel id.
bool IsPlaying(port::bass::Handle handle)
{
    return port::bass::ChannelIsActive(handle) == port::bass::Activity::Playing;
}

class OpenDevice : public ::testing::Test
{
protected:
    // The WAV bytes are freed when this returns, while the sample made from them lives on.
    core::ptr<audio::ISample> Sample(int milliseconds)
    {
        const Bytes wav = MakeWav(milliseconds);
        return device.CreateSample(StreamOver(wav));
    }

    // Unlike Sample, the bytes belong to the caller, so a test can change them after the stream
    // exists.
    core::ptr<audio::IStream> Stream(const Bytes& file)
    {
        return device.CreateStream(StreamOver(file));
    }

    // Each test gets its own device, opened with the fixture and closed when the fixture is
    // destroyed.
    audio::DeviceBASS device;
};

} // namespace

// Ids come from a counter that never goes back. A null sample and a sample made from no stream
// still get ids 1 and 2. Stopping 2 and 1 frees neither, so the next play gets 3.
TEST_F(OpenDevice, ChannelIdsCountFromZeroAndAreNeverReused)
{
    const core::ptr<audio::ISample> sample = Sample(100);
    EXPECT_EQ(device.PlaySample(sample, -1.0f, false), 0);
    EXPECT_EQ(device.PlaySample(core::ptr<audio::ISample>(), 1.0f, false), 1);
    EXPECT_EQ(device.PlaySample(device.CreateSample(core::ptr<io::IStream>()), 1.0f, true), 2);
    device.StopChannel(2);
    device.StopChannel(1);
    EXPECT_EQ(device.PlaySample(sample, 0.5f, true), 3);
}

TEST_F(OpenDevice, VolumeRules)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* what;
        std::function<void()> set;
        std::function<float()> get;
        float expected;
    } cases[] = {
        {"negative sample volume is 0", [&] { device.SetSampleVolume(-0.5f); },
         [&] { return device.GetSampleVolume(); }, 0.0f},
        {"NaN sample volume is 0", [&] { device.SetSampleVolume(nan); },
         [&] { return device.GetSampleVolume(); }, 0.0f},
        {"negative music volume is 0", [&] { device.SetMusicVolume(-0.5f); },
         [&] { return device.GetMusicVolume(); }, 0.0f},
        {"music volume is the stream volume", [&] { device.SetMusicVolume(0.3f); },
         [&] { return device.GetStreamVolume(); }, 0.3f},
        {"stream volume is the music volume", [&] { device.SetStreamVolume(0.6f); },
         [&] { return device.GetMusicVolume(); }, 0.6f},
        {"steps are truncated", [&] { device.SetVolume(0.299f); },
         [&] { return device.GetVolume(); }, 0.29f},
        {"negative stream volume is refused", [&] { device.SetStreamVolume(-0.5f); },
         [&] { return device.GetStreamVolume(); }, 1.0f},
        {"negative master volume is refused", [&] { device.SetVolume(-0.5f); },
         [&] { return device.GetVolume(); }, 1.0f},
    };
    // All three volumes are reset to 1 before each case, so a refused value shows up as the
    // previous 1.0 and no case inherits another's setting. For example, 0.299 truncates to 0.29,
    // and music and stream read back as one shared value.
    for (const auto& rule : cases)
    {
        SCOPED_TRACE(rule.what);
        device.SetVolume(1.0f);
        device.SetSampleVolume(1.0f);
        device.SetStreamVolume(1.0f);
        rule.set();
        EXPECT_FLOAT_EQ(rule.get(), rule.expected);
    }
}

// Stopping a channel twice and changing the volume of a stopped channel must simply do nothing.
TEST_F(OpenDevice, StoppedOrUnknownChannelIsNotPlaying)
{
    const core::ptr<audio::ISample> sample = Sample(100);
    const int channel = device.PlaySample(sample, 1.0f, true);
    EXPECT_TRUE(device.IsChannelPlaying(channel));
    device.StopChannel(channel);
    EXPECT_FALSE(device.IsChannelPlaying(channel));
    EXPECT_FALSE(device.IsChannelPlaying(channel + 1));
    EXPECT_FALSE(device.IsChannelPlaying(-1));
    device.StopChannel(channel); // already gone
    device.SetChannelVolume(channel, 0.5f);
}

// With a 60 ms sample, the one-shot channel must end on its own, while the looped channel on the
// same sample is still playing 150 ms later.
TEST_F(OpenDevice, OnlyALoopedChannelOutlivesItsSample)
{
    const core::ptr<audio::ISample> sample = Sample(60);
    const int once = device.PlaySample(sample, -1.0f, false);
    const int looped = device.PlaySample(sample, -1.0f, true);
    EXPECT_TRUE(WaitUntil([&] { return !device.IsChannelPlaying(once); }));
    SleepMs(150);
    EXPECT_TRUE(device.IsChannelPlaying(looped));
}

// Eleven looped plays of one sample: the test expects at most ten at a time, with the eleventh
// taking over the first while the other ten keep playing.
TEST_F(OpenDevice, EleventhPlaybackTakesOverTheFirst)
{
    const core::ptr<audio::ISample> sample = Sample(100);
    std::vector<int> channels;
    for (int i = 0; i < 11; ++i)
    {
        channels.push_back(device.PlaySample(sample, 1.0f, true));
    }
    EXPECT_FALSE(device.IsChannelPlaying(channels.front()));
    for (std::size_t i = 1; i < channels.size(); ++i)
    {
        EXPECT_TRUE(device.IsChannelPlaying(channels[i])) << "channel " << channels[i];
    }
}

TEST_F(OpenDevice, PausedChannelIsNotPlayingUntilResumed)
{
    const core::ptr<audio::ISample> sample = Sample(100);
    const int channel = device.PlaySample(sample, 1.0f, true);
    device.Pause(true);
    EXPECT_FALSE(device.IsChannelPlaying(channel));
    device.Pause(false);
    EXPECT_TRUE(device.IsChannelPlaying(channel));
}

// A 60 ms stream would have ended by 200 ms unless the second PlayStream kept the loop. StopStream
// must then stop the BASS handle itself.
TEST_F(OpenDevice, PlayingALoopedStreamAgainKeepsItLooping)
{
    const core::ptr<audio::IStream> stream = Stream(MakeWav(60));
    const port::bass::Handle handle = dynamic_cast<audio::StreamBASS&>(*stream).GetHandle();
    device.PlayStream(stream, true);
    device.PlayStream(stream, true);
    SleepMs(200);
    EXPECT_TRUE(IsPlaying(handle));
    device.StopStream(stream);
    EXPECT_FALSE(IsPlaying(handle));
}

TEST_F(OpenDevice, FreeingASampleStopsItsChannels)
{
    // Sample(100) returns a temporary that is destroyed at the end of this statement, so its
    // channel must already be stopped when it is checked.
    const int channel = device.PlaySample(Sample(100), 1.0f, true);
    EXPECT_FALSE(device.IsChannelPlaying(channel));
}

TEST_F(OpenDevice, StreamKeepsItsOwnCopyOfTheFile)
{
    Bytes wav = MakeWav(300);
    const core::ptr<audio::IStream> stream = Stream(wav);
    // Zeroing the caller's bytes after creation must not affect playback, so the stream has to
    // hold its own copy rather than read the buffer StreamOver wraps.
    std::fill(wav.begin(), wav.end(), 0);
    const port::bass::Handle handle = dynamic_cast<audio::StreamBASS&>(*stream).GetHandle();
    device.PlayStream(stream, false);
    EXPECT_TRUE(IsPlaying(handle));
}

TEST_F(OpenDevice, TrackerMusicPlaysUntilStopped)
{
    const Bytes module = MakeTrackerModule();
    const core::ptr<audio::IMusic> music = device.CreateMusic(StreamOver(module));
    const port::bass::Handle handle = dynamic_cast<audio::MusicBASS&>(*music).GetHandle();
    // ASSERT rather than EXPECT: a zero handle means no music was loaded, and the playback checks
    // below would prove nothing.
    ASSERT_NE(handle, 0u);
    device.PlayMusic(music, true);
    SleepMs(100);
    EXPECT_TRUE(IsPlaying(handle));
    device.StopMusic(music);
    EXPECT_FALSE(IsPlaying(handle));
}

// Files cut inside their sound data are not here: those play what they hold.
TEST_F(OpenDevice, BadFilesGiveSoundsThatPlayNothing)
{
    const Bytes wav = MakeWav(500);
    const Bytes ogg = TestFile("tone.ogg");
    const Bytes empty;
    const Bytes text{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
    // Only the first 40 bytes of the WAV and the first 1000 bytes of the Ogg file are kept.
    const Bytes wavHeader(wav.begin(), wav.begin() + 40);
    const Bytes oggHeaders(ogg.begin(), ogg.begin() + 1000);
    const struct
    {
        const char* what;
        std::function<core::ptr<io::IStream>()> open;
    } cases[] = {
        {"no stream", [] { return core::ptr<io::IStream>(); }},
        {"null stream", [] { return core::ptr<io::IStream>(nullptr); }},
        {"closed file",
         [] { return core::ptr<io::IStream>(new io::File("/nonexistent/x.ogg", io::MODE_READ)); }},
        {"empty file", [&] { return StreamOver(empty); }},
        {"unknown format", [&] { return StreamOver(text); }},
        {"wav cut in its header", [&] { return StreamOver(wavHeader); }},
        {"ogg cut in its headers", [&] { return StreamOver(oggHeaders); }},
    };
    // Each case is opened three times because the sample, the stream and the music each need their
    // own input stream.
    for (const auto& bad : cases)
    {
        SCOPED_TRACE(bad.what);
        const core::ptr<audio::ISample> sample = device.CreateSample(bad.open());
        const core::ptr<audio::IStream> stream = device.CreateStream(bad.open());
        const core::ptr<audio::IMusic> music = device.CreateMusic(bad.open());
        // Even bad input must give non-null objects. Every call after this must work on them
        // without effect and report that nothing plays.
        ASSERT_TRUE(sample && stream && music);

        const int channel = device.PlaySample(sample, 1.0f, true);
        EXPECT_FALSE(device.IsChannelPlaying(channel));
        device.SetChannelVolume(channel, 0.5f);
        device.StopChannel(channel);
        device.PlayStream(stream, true);
        EXPECT_FALSE(IsPlaying(dynamic_cast<audio::StreamBASS&>(*stream).GetHandle()));
        device.StopStream(stream);
        device.PlayMusic(music, true);
        EXPECT_FALSE(IsPlaying(dynamic_cast<audio::MusicBASS&>(*music).GetHandle()));
        device.StopMusic(music);
    }
}

TEST(DeviceBASSOpening, FallsBackToNoSoundWhenNoDeviceWorks)
{
    // An unknown driver makes opening fail. The variable is restored when driver goes out of
    // scope, after the device, which is declared later and destroyed first.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    testsupport::LogCapture log;
    audio::DeviceBASS device;
    // With no working output the device logs one error and carries on. It still stores volumes and
    // hands out ids from 0, as an open device would.
    EXPECT_EQ(log.Count("Error: Can't initialize BASS device. Using no-sound"), 1);

    device.SetSampleVolume(0.5f);
    EXPECT_FLOAT_EQ(device.GetSampleVolume(), 0.5f);
    const Bytes wav = MakeWav(100);
    const core::ptr<audio::ISample> sample = device.CreateSample(StreamOver(wav));
    EXPECT_EQ(device.PlaySample(sample, 1.0f, false), 0);
    EXPECT_EQ(device.PlaySample(sample, 1.0f, false), 1);
}

TEST(DeviceBASSOpening, WorkingDeviceLogsNothing)
{
    testsupport::LogCapture log;
    audio::DeviceBASS device;
    EXPECT_TRUE(log.Lines().empty());
}

// Destroy first so the facade starts without an implementation. The stream is 2 s long, so it
// would still be playing. After Destroy its handle must be stopped, and StreamFree failing shows
// that the handle was already freed along with the output.
TEST(DeviceBASSExit, FacadeFreesTheStreamAfterTheDevice)
{
    const Bytes wav = MakeWav(2000);
    audio::Device::Destroy();
    audio::Device* facade = audio::Device::Instance();
    facade->SetImplementation(new audio::DeviceBASS());
    const core::ptr<audio::IStream> stream = facade->CreateStream(StreamOver(wav));
    const port::bass::Handle handle = dynamic_cast<audio::StreamBASS&>(*stream).GetHandle();
    facade->PlayStream(stream, true);
    ASSERT_TRUE(IsPlaying(handle));

    audio::Device::Destroy();
    EXPECT_FALSE(IsPlaying(handle));
    EXPECT_FALSE(port::bass::StreamFree(handle)) << "freed with the output";
}

namespace
{

// The disk driver writes what the mixer produces to a file.
class DiskDeviceOutput : public ::testing::Test
{
protected:
    // m_folder is declared first, so it is built before these initializers run and its path is
    // ready for SDL_DISKAUDIOFILE.
    DiskDeviceOutput()
        : m_driver("SDL_AUDIODRIVER", "disk"),
          m_file("SDL_DISKAUDIOFILE", (m_folder.Path() / "output.raw").string())
    {
    }

    // Runs the action on a device open on the disk driver, lets it sound for
    // a while, closes it and returns what was written.
    template <class Action> Bytes Record(Action action, int milliseconds = 300)
    {
        {
            // The device lives only in this block, so it is destroyed and its output closed before
            // the file is read.
            audio::DeviceBASS device;
            action(device);
            SleepMs(milliseconds);
        }
        return ReadFile(m_folder.Path() / "output.raw");
    }

    // Declaration order matters here. The folder exists before m_file uses its path, and on
    // teardown both variables are restored before the folder is removed.
    TempFolder m_folder;
    ScopedEnvironment m_driver;
    ScopedEnvironment m_file;
};

// The separate stretches of sound in raw 16-bit stereo output at 44100 Hz,
// judged in blocks of 10 ms.
int SoundStretches(const Bytes& raw)
{
    // 441 frames of 2 channels at 2 bytes each make 1764 bytes, or 10 ms at 44100 Hz. The last
    // block may be shorter.
    constexpr std::size_t BlockBytes = 441 * 2 * 2;
    int stretches = 0;
    bool sounding = false;
    for (std::size_t start = 0; start < raw.size(); start += BlockBytes)
    {
        const auto first = raw.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last =
            raw.begin() + static_cast<std::ptrdiff_t>(std::min(raw.size(), start + BlockBytes));
        // A block is loud when its peak exceeds a quarter of TonePeak. A stretch is counted at
        // each step from quiet to loud, so tone, silence, tone gives 2.
        const bool loud = Peak(Bytes(first, last)) > TonePeak / 4;
        stretches += loud && !sounding ? 1 : 0;
        sounding = loud;
    }
    return stretches;
}

// The bool parameter says whether the device is paused before the sample is played.
class DiskDevice : public DiskDeviceOutput, public ::testing::WithParamInterface<bool>
{
};

// One row of the volume table: master and sample volumes, the volume passed to PlaySample, an
// optional change after the start, and the expected peak as a fraction of TonePeak.
struct ChannelVolumeCase
{
    const char* what;
    float master;
    float samples;
    float played;  // below 0: the sample's own volume
    float changed; // below 0: left as played
    double loudness;
};

// Makes gtest print only the case's name when it reports a parameter.
void PrintTo(const ChannelVolumeCase& volumes, std::ostream* out)
{
    *out << volumes.what;
}

class DiskDeviceVolume : public DiskDeviceOutput,
                         public ::testing::WithParamInterface<ChannelVolumeCase>
{
};

} // namespace

TEST_P(DiskDevice, PlayedSampleIsHeardUnlessPaused)
{
    const bool paused = GetParam();
    const Bytes wav = MakeWav(300);
    core::ptr<audio::ISample> sample; // kept past the action: freeing a sample stops it
    const Bytes output = Record(
        [&](audio::DeviceBASS& device)
        {
            device.Pause(paused);
            sample = device.CreateSample(StreamOver(wav));
            device.PlaySample(sample, 1.0f, false);
        });
    ASSERT_FALSE(output.empty());
    // Paused output must be pure silence, while playing output must peak within 3 % of TonePeak.
    if (paused)
    {
        EXPECT_EQ(Peak(output), 0);
    }
    else
    {
        EXPECT_NEAR(Peak(output), TonePeak, 0.03 * TonePeak);
    }
}

// Names the two instances Playing and Paused after the parameter.
INSTANTIATE_TEST_SUITE_P(Output, DiskDevice, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Paused" : "Playing"; });

// The sample starts while the device is paused, so that a change of its
// volume is made before anything is heard.
TEST_P(DiskDeviceVolume, ChannelLoudnessFollowsTheVolumes)
{
    const ChannelVolumeCase& volumes = GetParam();
    const Bytes wav = MakeWav(1000);
    core::ptr<audio::ISample> sample; // kept past the action: freeing a sample stops it
    const Bytes output = Record(
        [&](audio::DeviceBASS& device)
        {
            device.SetVolume(volumes.master);
            device.SetSampleVolume(volumes.samples);
            sample = device.CreateSample(StreamOver(wav));
            device.Pause(true);
            const int channel = device.PlaySample(sample, volumes.played, false);
            // A negative changed value means no SetChannelVolume call, so the channel keeps the
            // volume it was played with.
            if (volumes.changed >= 0.0f)
            {
                device.SetChannelVolume(channel, volumes.changed);
            }
            device.Pause(false);
        });
    ASSERT_FALSE(output.empty());
    EXPECT_NEAR(Peak(output), volumes.loudness * TonePeak, 0.03 * TonePeak);
}

// The expected loudness is the product of master, sample and channel volumes.
// HalfSamplesHalfMaster gives 0.5 × 0.5 × 1 = 0.25, and NegativeSamples clamps the sample volume
// to 0, so nothing is heard even though the channel plays at 1.
INSTANTIATE_TEST_SUITE_P(
    Volumes, DiskDeviceVolume,
    ::testing::Values(ChannelVolumeCase{"OwnVolume", 1.0f, 1.0f, -1.0f, -1.0f, 1.0},
                      ChannelVolumeCase{"HalfPlayed", 1.0f, 1.0f, 0.5f, -1.0f, 0.5},
                      ChannelVolumeCase{"ChangedAfterStart", 1.0f, 1.0f, 1.0f, 0.25f, 0.25},
                      ChannelVolumeCase{"HalfSamplesHalfMaster", 0.5f, 0.5f, -1.0f, -1.0f, 0.25},
                      ChannelVolumeCase{"NegativeSamples", 1.0f, -0.5f, 1.0f, -1.0f, 0.0}),
    [](const ::testing::TestParamInfo<ChannelVolumeCase>& info) { return info.param.what; });

TEST_F(DiskDeviceOutput, PlayingAStreamAgainStartsItFromItsBeginning)
{
    // A short tone, then silence long enough that a loop would not reach
    // the tone again before the recording ends.
    const Bytes wav = MakeWav(150, 44100, 1000);
    core::ptr<audio::IStream> stream; // kept past the action: freeing a stream stops it
    const Bytes output = Record(
        [&](audio::DeviceBASS& device)
        {
            stream = device.CreateStream(StreamOver(wav));
            device.PlayStream(stream, true);
            SleepMs(300);
            // Played again at 300 ms. If it kept its place or simply went on looping, the tone
            // would not sound again before the recording ends, so a second stretch shows it
            // restarted from its beginning.
            device.PlayStream(stream, true);
        },
        500);
    EXPECT_EQ(SoundStretches(output), 2);
}
