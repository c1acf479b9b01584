#pragma once

#include "port/bass/Bass.h"
#include "vyr/audio/IDevice.h"

#include <map>

namespace audio
{

// The sound device on the sound library, opened at 44100 Hz on the first
// output device, or on no sound when none works. Volumes become steps of the
// library's scale, truncated toward zero; the music volume and the stream
// volume are one setting. Channel ids count up from 0 and are never reused.
class DeviceBASS : public IDevice
{
public:
    DeviceBASS();
    ~DeviceBASS() override;

    DeviceBASS(const DeviceBASS&) = delete;
    DeviceBASS& operator=(const DeviceBASS&) = delete;

    void SetVolume(float volume) override;
    float GetVolume() override;
    // Below 0 counts as 0.
    void SetSampleVolume(float volume) override;
    float GetSampleVolume() override;
    void SetStreamVolume(float volume) override;
    float GetStreamVolume() override;
    // Below 0 counts as 0.
    void SetMusicVolume(float volume) override;
    float GetMusicVolume() override;
    void Update() override;

    core::ptr<ISample> CreateSample(const core::ptr<io::IStream>& file) override;
    core::ptr<IStream> CreateStream(const core::ptr<io::IStream>& file) override;
    core::ptr<IMusic> CreateMusic(const core::ptr<io::IStream>& file) override;

    int PlaySample(const core::ptr<ISample>& sample, float volume, bool loop) override;
    void StopChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    // False once the channel has ended, was stopped or taken over, or while
    // the device is paused.
    bool IsChannelPlaying(int channel) override;

    // Plays the stream from its beginning.
    void PlayStream(const core::ptr<IStream>& stream, bool loop) override;
    void StopStream(const core::ptr<IStream>& stream) override;
    void PlayMusic(const core::ptr<IMusic>& music, bool restart) override;
    void StopMusic(const core::ptr<IMusic>& music) override;
    void Pause(bool paused) override;

private:
    int m_nextChannelId = 0;
    std::map<int, port::bass::Handle> m_channels; // kept until StopChannel
};

} // namespace audio
