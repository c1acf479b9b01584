#pragma once

#include "vyr/audio/IDevice.h"
#include "vyr/core/Singleton.h"

#include <string>

namespace audio
{

// The process-wide sound facade: forwards to the installed device and answers
// neutrally (nothing, 0, false, an empty pointer, channel 0) without one. At
// most one stream plays through it at a time. Registers the functor
// "set_volume".
class Device : public core::Singleton<Device>, public IDevice
{
public:
    Device();
    // Deletes the installed device first, then lets go of the current stream.
    ~Device() override;

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Takes ownership of the device; an earlier one is neither deleted nor used.
    void SetImplementation(IDevice* implementation);

    void SetVolume(float volume) override;
    float GetVolume() override;
    void SetSampleVolume(float volume) override;
    float GetSampleVolume() override;
    void SetStreamVolume(float volume) override;
    float GetStreamVolume() override;
    void SetMusicVolume(float volume) override;
    float GetMusicVolume() override;
    void Update() override;

    core::ptr<ISample> CreateSample(const core::ptr<io::IStream>& file) override;
    core::ptr<IStream> CreateStream(const core::ptr<io::IStream>& file) override;
    core::ptr<IMusic> CreateMusic(const core::ptr<io::IStream>& file) override;

    int PlaySample(const core::ptr<ISample>& sample, float volume, bool loop) override;
    void StopChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    bool IsChannelPlaying(int channel) override;

    // Stops the current stream, then makes the given one current and plays it.
    // An empty pointer only stops.
    void PlayStream(const core::ptr<IStream>& stream, bool loop) override;
    void StopStream(const core::ptr<IStream>& stream) override;
    void PlayMusic(const core::ptr<IMusic>& music, bool restart) override;
    void StopMusic(const core::ptr<IMusic>& music) override;
    void Pause(bool paused) override;

    // Plays the resource of that name as the current stream, unless the name
    // is the one asked for last time, whether that still plays or not.
    void PlayMusic(const std::string& name, bool loop);

private:
    IDevice* m_implementation = nullptr;
    core::ptr<IStream> m_currentStream;
    std::string m_currentMusicName;
};

} // namespace audio
