#pragma once

#include "vyr/audio/IMusic.h"
#include "vyr/audio/ISample.h"
#include "vyr/audio/IStream.h"
#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"

namespace audio
{

// A sound output. Volumes run from 0 (silent) to 1 (full); each implementation
// says what its setters do outside that range.
class IDevice
{
public:
    virtual ~IDevice() = default;

    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
    virtual void SetSampleVolume(float volume) = 0;
    virtual float GetSampleVolume() = 0;
    virtual void SetStreamVolume(float volume) = 0;
    virtual float GetStreamVolume() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float GetMusicVolume() = 0;

    // Lets the back end do its periodic work.
    virtual void Update() = 0;

    // Sounds made from a whole file; a file that cannot be used gives a sound
    // that plays nothing.
    virtual core::ptr<ISample> CreateSample(const core::ptr<io::IStream>& file) = 0;
    virtual core::ptr<IStream> CreateStream(const core::ptr<io::IStream>& file) = 0;
    virtual core::ptr<IMusic> CreateMusic(const core::ptr<io::IStream>& file) = 0;

    // Returns the id of the channel the sample plays on. A volume below 0
    // keeps the sample's own.
    virtual int PlaySample(const core::ptr<ISample>& sample, float volume, bool loop) = 0;
    virtual void StopChannel(int channel) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual bool IsChannelPlaying(int /*channel*/) { return false; }

    virtual void PlayStream(const core::ptr<IStream>& stream, bool loop) = 0;
    virtual void StopStream(const core::ptr<IStream>& stream) = 0;
    virtual void PlayMusic(const core::ptr<IMusic>& music, bool restart) = 0;
    virtual void StopMusic(const core::ptr<IMusic>& music) = 0;

    // True pauses all output, false resumes it.
    virtual void Pause(bool paused) = 0;
};

} // namespace audio
