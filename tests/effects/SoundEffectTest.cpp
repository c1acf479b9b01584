/*
 * Tests the sound effect kind against a recording sound backend that keeps one record per opened
 * channel, holding its volume, loop flag, playing state and later volume changes. Some tests drive
 * a sound effect directly through Start, Update and Stop. Others run it inside an EffectList,
 * where stopping the surrounding tree must leave no looping channel playing. The recorder outlives
 * each case, so loops that build several effects clear its channels first.
 */
#include "tests/effects/EffectsTestSupport.h"
#include "tests/support/RecordingSound.h"
#include "vyr/core/Context.h"
#include "vyr/effects/EffectList.h"

#include <gtest/gtest.h>

namespace
{

class SoundEffectTest : public effectstest::EffectKindTest
{
protected:
    testsupport::RecordingSound& m_sound = testsupport::RecordingSound::Installed();
};

TEST_F(SoundEffectTest, PlaysAtTheFileVolumeOrTheSamplesOwn)
{
    // With no volume attribute the recorder sees -1, which the test name takes as the sample's own
    // volume. With volume='0.25' it sees 0.25.
    for (const auto& [xml, volume] : {std::pair{"<sound sample='a.ogg'/>", -1.0f},
                                      {"<sound sample='a.ogg' volume='0.25'/>", 0.25f}})
    {
        // Clearing keeps the size check about the current case only.
        m_sound.channels.clear();
        Make(xml)->Start(false);
        ASSERT_EQ(m_sound.channels.size(), 1u) << xml;
        EXPECT_EQ(m_sound.channels.begin()->second.volume, volume) << xml;
        EXPECT_FALSE(m_sound.channels.begin()->second.loop);
    }
}

TEST_F(SoundEffectTest, VolumeFromAContextKeyIsFollowedWhilePlaying)
{
    core::Context::Instance()->Set("fx_volume", Value(0.3f));
    const auto sound = Make("<sound sample='b.ogg' volume_key='fx_volume' loop='1'/>");
    sound->Start(false);
    ASSERT_EQ(m_sound.channels.size(), 1u);
    auto& channel = m_sound.channels.begin()->second;
    EXPECT_FLOAT_EQ(channel.volume, 0.3f);
    EXPECT_TRUE(channel.loop);

    core::Context::Instance()->Set("fx_volume", Value(0.8f));
    // The new context value reaches the channel only once 250 ms have passed. After 249 ms nothing
    // changes; one more millisecond brings exactly one change, to 0.8.
    m_clock.Advance(249);
    sound->Update();
    EXPECT_TRUE(channel.volumeChanges.empty());
    m_clock.Advance(1);
    sound->Update();
    EXPECT_EQ(channel.volumeChanges, std::vector<float>{0.8f});
}

TEST_F(SoundEffectTest, OneShotRunsWhileItsChannelPlays)
{
    const auto sound = Make("<sound sample='c.ogg'/>");
    sound->Start(false);
    sound->Update();
    EXPECT_TRUE(sound->IsRunning());
    // Stop does not end a one-shot sound: it keeps running until its channel reports that it is no
    // longer playing.
    sound->Stop();
    sound->Update();
    EXPECT_TRUE(sound->IsRunning()) << "a stop does not cut the sample short";
    // Simulates the sample reaching its end.
    m_sound.channels.begin()->second.playing = false;
    sound->Update();
    EXPECT_FALSE(sound->IsRunning());
}

// A looping sound keeps playing through 10 s of list updates and falls silent only when its tree
// is stopped.
TEST_F(SoundEffectTest, LoopStoppedWithItsTreeLeavesNoChannelPlaying)
{
    effects::EffectList list;
    const auto tree =
        list.Launch(Make("<effect><sound sample='d.ogg' loop='yes'/></effect>")->Clone());
    EXPECT_EQ(m_sound.Playing(), 1);
    m_clock.Advance(10000);
    list.Update();
    EXPECT_EQ(m_sound.Playing(), 1);
    effects::StopEffect(tree);
    list.Update();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(m_sound.Playing(), 0);
}

// Stopping either the child sound or its tree silences the channel. The local pointer keeps the
// sound alive after the list drops it, so its state can still be checked.
TEST_F(SoundEffectTest, LoopStoppedThroughItsTreeFallsSilentWhileStillHeld)
{
    for (const bool stopTheSound : {false, true})
    {
        m_sound.channels.clear();
        effects::EffectList list;
        const auto tree =
            list.Launch(Make("<effect><sound sample='g.ogg' loop='1'/></effect>")->Clone());
        const core::ptr<effects::Effect> sound = tree->GetChildren().at(0);
        effects::StopEffect(stopTheSound ? sound : tree);
        list.Update();
        EXPECT_EQ(m_sound.Playing(), 0) << (stopTheSound ? "the sound" : "its tree") << " stopped";
        EXPECT_FALSE(sound->IsRunning());
    }
}

TEST_F(SoundEffectTest, SecondStartStopsTheLoopItHeld)
{
    // The random effect starts its first batch twice.
    effects::EffectList list;
    const auto random = list.Launch(Make("<random_effect count='1'><running_effects>"
                                         "<sound sample='e.ogg' loop='1'/></running_effects>"
                                         "</random_effect>")
                                        ->Clone());
    // Each start opened a channel, but only one is playing, so the second start stopped the loop
    // opened by the first.
    EXPECT_EQ(m_sound.channels.size(), 2u);
    EXPECT_EQ(m_sound.Playing(), 1);
    random->GetChildren()[0]->Stop();
    list.Update();
    EXPECT_EQ(m_sound.Playing(), 0);
}

// A muted list opens no channel. A sound without a sample opens none either, even when looping,
// and a one-shot without a sample ends at its first Update.
TEST_F(SoundEffectTest, MutedOrSilentSoundsPlayNothing)
{
    effects::EffectList list;
    list.SetMute(true);
    list.Add(Make("<effect><sound sample='f.ogg'/><image/></effect>"));
    EXPECT_TRUE(m_sound.channels.empty());

    const auto nameless = Make("<sound loop='1'/>");
    nameless->Start(false);
    EXPECT_TRUE(m_sound.channels.empty());
    const auto once = Make("<sound/>");
    once->Start(false);
    once->Update();
    EXPECT_FALSE(once->IsRunning());
}

} // namespace
