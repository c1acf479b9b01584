/*
 * Implements the handle-based sound functions declared in Bass.h as free functions over a single
 * Mixer held in a file-scope pointer. Init opens an AudioOutput and hands it to a new Mixer, but
 * only when none is open. Free destroys that Mixer. Every other call goes through WithMixer, so
 * before Init or after Free each one answers its fallback (false, 0, handle 0 or
 * Activity::Stopped) without touching SDL.
 */
#include "port/bass/Bass.h"

#include "port/bass/Mixer.h"

#include <memory>

namespace port::bass
{

namespace
{

// Constant-initialised, so it outlives every object whose destructor frees it.
constinit std::unique_ptr<Mixer> openMixer;

// Calls the open mixer, or answers the fallback when none is open.
template <class Result, class Call> Result WithMixer(Result fallback, Call call)
{
    Mixer* mixer = openMixer.get();
    return mixer ? call(*mixer) : fallback;
}

} // namespace

bool Init(Output device, std::uint32_t frequency)
{
    // A second Init while a mixer is open is refused, so the open output is never replaced behind
    // the handles already given out.
    if (openMixer)
    {
        return false;
    }
    std::unique_ptr<AudioOutput> output = AudioOutput::Open(device, frequency);
    if (!output)
    {
        return false;
    }
    // From here the Mixer owns the output. Its m_output member is declared first, so it is
    // destroyed last, after every sound the mixer holds.
    openMixer = std::make_unique<Mixer>(std::move(output));
    return true;
}

void Free()
{
    // Destroying the Mixer frees every sample, channel and music before its AudioOutput closes the
    // device. Calling Free with nothing open does nothing.
    openMixer.reset();
}

bool SetVolume(std::uint32_t volume)
{
    return WithMixer(false, [&](Mixer& mixer) { return mixer.SetVolume(volume); });
}

std::uint32_t GetVolume()
{
    return WithMixer(0u, [](Mixer& mixer) { return mixer.GetVolume(); });
}

bool SetConfig(Config option, std::uint32_t value)
{
    return WithMixer(false, [&](Mixer& mixer) { return mixer.SetConfig(option, value); });
}

std::uint32_t GetConfig(Config option)
{
    // MaxVolume is a constant of Mixer, so it is answered even when no output is open, unlike
    // every other option.
    if (option == Config::MaxVolume)
    {
        return Mixer::MaxVolume;
    }
    return WithMixer(0u, [&](Mixer& mixer) { return mixer.GetConfig(option); });
}

Handle SampleLoad(const void* data, std::size_t length, std::uint32_t maxPlaybacks)
{
    return WithMixer(Handle{0},
                     [&](Mixer& mixer) { return mixer.SampleLoad(data, length, maxPlaybacks); });
}

bool SampleFree(Handle sample)
{
    return WithMixer(false, [&](Mixer& mixer) { return mixer.SampleFree(sample); });
}

Handle SampleGetChannel(Handle sample)
{
    return WithMixer(Handle{0}, [&](Mixer& mixer) { return mixer.SampleGetChannel(sample); });
}

Handle StreamCreate(const void* data, std::size_t length, std::uint32_t flags)
{
    return WithMixer(Handle{0},
                     [&](Mixer& mixer) { return mixer.StreamCreate(data, length, flags); });
}

bool StreamFree(Handle stream)
{
    // Streams are stored in the mixer's music table alongside tracker music, so freeing one goes
    // through MusicFree.
    return WithMixer(false, [&](Mixer& mixer) { return mixer.MusicFree(stream); });
}

Handle MusicLoad(const void* data, std::size_t length, std::uint32_t flags)
{
    return WithMixer(Handle{0}, [&](Mixer& mixer) { return mixer.MusicLoad(data, length, flags); });
}

bool MusicFree(Handle music)
{
    return WithMixer(false, [&](Mixer& mixer) { return mixer.MusicFree(music); });
}

bool ChannelPlay(Handle channel, bool restart)
{
    return WithMixer(false, [&](Mixer& mixer) { return mixer.ChannelPlay(channel, restart); });
}

bool ChannelStop(Handle channel)
{
    return WithMixer(false, [&](Mixer& mixer) { return mixer.ChannelStop(channel); });
}

Activity ChannelIsActive(Handle channel)
{
    return WithMixer(Activity::Stopped,
                     [&](Mixer& mixer) { return mixer.ChannelIsActive(channel); });
}

std::uint32_t ChannelGetFlags(Handle channel)
{
    return WithMixer(0u, [&](Mixer& mixer) { return mixer.ChannelGetFlags(channel); });
}

bool ChannelSetFlags(Handle channel, std::uint32_t flags)
{
    return WithMixer(false, [&](Mixer& mixer) { return mixer.ChannelSetFlags(channel, flags); });
}

bool ChannelSetVolume(Handle channel, std::uint32_t volume)
{
    return WithMixer(false, [&](Mixer& mixer) { return mixer.ChannelSetVolume(channel, volume); });
}

// Pause and Start report false only when no mixer is open; otherwise they always succeed.
bool Pause()
{
    return WithMixer(false,
                     [](Mixer& mixer)
                     {
                         mixer.Pause();
                         return true;
                     });
}

bool Start()
{
    return WithMixer(false,
                     [](Mixer& mixer)
                     {
                         mixer.Start();
                         return true;
                     });
}

} // namespace port::bass
