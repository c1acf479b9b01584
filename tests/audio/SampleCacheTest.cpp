/*
 * Tests audio::SampleCache, a singleton that loads named samples from a base folder through a real
 * DeviceBASS installed on the audio::Device facade, and keeps one sample per name. The fixture
 * writes a generated WAV as sfx/click.wav in a temporary folder, installs the device and empties
 * the cache; its destructor restores the folder and destroys the device again. A log capture
 * counts the loading lines to show how often a file is actually read.
 */
#include "vyr/audio/SampleCache.h"

#include "tests/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "vyr/audio/Device.h"
#include "vyr/audio/DeviceBASS.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace testsounds;
using testsupport::TempFolder;

namespace
{

class SampleCacheTest : public ::testing::Test
{
protected:
    // base ends in a slash because the cache joins it directly to the name, as the expected "LOAD:
    // " line shows.
    SampleCacheTest() : base((folder.Path() / "sfx").string() + "/")
    {
        std::filesystem::create_directories(base);
        const Bytes wav = MakeWav(200);
        std::ofstream(base + "click.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<long>(wav.size()));
        // Clear comes before SetBaseFolder so that no sample left by an earlier test, perhaps from
        // another folder, survives into this one.
        audio::Device::Destroy();
        audio::Device::Instance()->SetImplementation(new audio::DeviceBASS());
        cache->Clear();
        cache->SetBaseFolder(base);
    }
    ~SampleCacheTest() override
    {
        cache->Clear();
        cache->SetBaseFolder("");
        audio::Device::Destroy();
    }

    // Plays on the real device and asks whether the channel sounds; a sample with no data yields a
    // channel that is not playing.
    bool Plays(const core::ptr<audio::ISample>& sample)
    {
        const int channel = audio::Device::Instance()->PlaySample(sample, 1.0f, false);
        return audio::Device::Instance()->IsChannelPlaying(channel);
    }

    TempFolder folder;
    std::string base;
    testsupport::LogCapture log;
    audio::SampleCache* cache = audio::SampleCache::Instance();
};

} // namespace

TEST_F(SampleCacheTest, LoadsANameOnceFromTheBaseFolder)
{
    const core::ptr<audio::ISample> first = cache->Get("click.wav");
    const core::ptr<audio::ISample> second = cache->Get("click.wav");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(log.Count("Loading sample click.wav"), 1);
    EXPECT_EQ(log.Count("LOAD: " + base + "click.wav"), 1);
    EXPECT_TRUE(Plays(first));

    // The same object comes back under a different folder, so the cache key is the bare name, not
    // the full path.
    cache->SetBaseFolder("elsewhere/");
    EXPECT_EQ(cache->Get("click.wav").Get(), first.Get()) << "cached under the bare name";
}

TEST_F(SampleCacheTest, ClearLoadsAgainAndSparesSamplesHeldElsewhere)
{
    const core::ptr<audio::ISample> held = cache->Get("click.wav");
    cache->Clear();
    const core::ptr<audio::ISample> reloaded = cache->Get("click.wav");
    EXPECT_NE(reloaded.Get(), held.Get());
    EXPECT_EQ(log.Count("Loading sample click.wav"), 2);
    // Clear only drops the cache's reference; the held pointer keeps its sample alive and
    // playable.
    EXPECT_TRUE(Plays(held));
}

TEST_F(SampleCacheTest, MissingFileGivesASilentSampleThatIsNotRetried)
{
    // A missing file still gives a non-empty pointer that stays silent, and it is cached, so the
    // second Get logs no second load.
    const core::ptr<audio::ISample> missing = cache->Get("missing.wav");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(Plays(missing));
    cache->Get("missing.wav");
    EXPECT_EQ(log.Count("Loading sample missing.wav"), 1);
}

// Without an implementation CreateSample gives an empty pointer; the cache keeps that empty
// result, so installing a device later does not cause a reload.
TEST_F(SampleCacheTest, WithoutADeviceTheEmptyResultIsKept)
{
    audio::Device::Destroy();
    EXPECT_FALSE(cache->Get("click.wav"));
    audio::Device::Instance()->SetImplementation(new audio::DeviceBASS());
    EXPECT_FALSE(cache->Get("click.wav"));
    EXPECT_EQ(log.Count("Loading sample click.wav"), 1);
}
