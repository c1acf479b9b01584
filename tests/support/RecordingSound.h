#pragma once

#include "tests/support/FakeDevices.h"
#include "vyr/audio/Device.h"

#include <map>
#include <vector>

namespace testsupport
{

// A sound device that keeps its channels: each PlaySample opens a new one
// that plays, looped or not, until stopped or until the test ends it.
class RecordingSound : public FakeSoundDevice
{
public:
    struct Channel
    {
        const audio::ISample* sample = nullptr;
        float volume = 0.0f;
        bool loop = false;
        bool playing = true;
        std::vector<float> volumeChanges;
    };

    // The device the audio facade plays through, one for the program, since
    // the facade never lets go of a device; emptied for each caller.
    static RecordingSound& Installed()
    {
        static RecordingSound* device = []
        {
            auto* sound = new RecordingSound();
            audio::Device::Instance()->SetImplementation(sound);
            return sound;
        }();
        device->channels.clear();
        return *device;
    }

    // Every name gives a sample, whether a file stands behind it or not.
    core::ptr<audio::ISample> CreateSample(const core::ptr<io::IStream>&) override
    {
        return core::ptr<audio::ISample>(new audio::ISample());
    }
    int PlaySample(const core::ptr<audio::ISample>& sample, float volume, bool loop) override
    {
        const int id = m_nextChannel++;
        channels[id] = Channel{sample.Get(), volume, loop, true, {}};
        return id;
    }
    void StopChannel(int channel) override { Find(channel).playing = false; }
    void SetChannelVolume(int channel, float volume) override
    {
        Find(channel).volumeChanges.push_back(volume);
    }
    bool IsChannelPlaying(int channel) override { return Find(channel).playing; }

    // The channels that still play.
    int Playing() const
    {
        int playing = 0;
        for (const auto& [id, channel] : channels)
        {
            playing += channel.playing;
        }
        return playing;
    }

    std::map<int, Channel> channels;

private:
    Channel& Find(int channel)
    {
        static Channel none;
        const auto found = channels.find(channel);
        return found == channels.end() ? none = Channel{nullptr, 0, false, false, {}}
                                       : found->second;
    }

    int m_nextChannel = 1;
};

} // namespace testsupport
