#pragma once

#include <cstddef>
#include <cstdint>

// The sound library the audio device is written against: one output device,
// samples that play on channels, and streams and tracker music that share a
// single music slot. Everything is identified by handles, 0 meaning none; a
// handle is never reused. Main thread only.
namespace port::bass
{

using Handle = std::uint32_t;

enum class Output
{
    NoSound = 0, // plays nothing; never fails
    First = 1,   // the first real output device
};

enum class Config : std::uint32_t
{
    MaxVolume = 3,    // the volume scale's top, read-only
    SampleVolume = 4, // global volume of all sample channels
    StreamVolume = 5, // global volume of streams and tracker music
};

enum class Activity : std::uint32_t
{
    Stopped = 0,
    Playing = 1,
    Paused = 3,
};

// Flag of a sample channel or a stream: repeat when the end is reached.
constexpr std::uint32_t SampleLoop = 4;
// Flag of tracker music: repeat when the end is reached.
constexpr std::uint32_t MusicLoop = 4;

// Opens the output at the given rate. Fails when an output is already open or
// the device cannot be used.
bool Init(Output device, std::uint32_t frequency);
// Stops everything, frees every handle, then closes the output.
void Free();

// Volumes run from 0 to GetConfig(Config::MaxVolume); larger values are refused.
bool SetVolume(std::uint32_t volume);
std::uint32_t GetVolume();
bool SetConfig(Config option, std::uint32_t value);
std::uint32_t GetConfig(Config option);

// Decodes a whole sound file; the bytes may be freed afterwards.
Handle SampleLoad(const void* data, std::size_t length, std::uint32_t maxPlaybacks);
bool SampleFree(Handle sample);
// A new channel of the sample at full volume. When maxPlaybacks channels are
// alive, the oldest is stopped and taken over.
Handle SampleGetChannel(Handle sample);

// The bytes are read while the stream plays: keep them until StreamFree.
Handle StreamCreate(const void* data, std::size_t length, std::uint32_t flags);
bool StreamFree(Handle stream);

// Tracker music (or any music file); the bytes are copied.
Handle MusicLoad(const void* data, std::size_t length, std::uint32_t flags);
bool MusicFree(Handle music);

// Sample channels play once: a finished, stopped or taken-over channel is
// gone. Streams and music take the single music slot from whatever held it.
// Without restart, a channel already playing goes on.
bool ChannelPlay(Handle channel, bool restart);
bool ChannelStop(Handle channel);
Activity ChannelIsActive(Handle channel);
// The loop flag is read when the channel starts playing.
std::uint32_t ChannelGetFlags(Handle channel);
bool ChannelSetFlags(Handle channel, std::uint32_t flags);
// Sample channels only.
bool ChannelSetVolume(Handle channel, std::uint32_t volume);

// Pause silences the whole output and holds every channel where it is;
// channels started while paused wait too. Start continues them.
bool Pause();
bool Start();

} // namespace port::bass
