#pragma once

#include "port/bass/AudioOutput.h"
#include "port/bass/Bass.h"

#include <SDL_mixer.h>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace port::bass
{

// Everything that lives while the output is open: the loaded sounds, the
// sample channels on the mixer's channels, and the one music slot.
class Mixer
{
public:
    static constexpr std::uint32_t MaxVolume = 100;

    explicit Mixer(std::unique_ptr<AudioOutput> output);

    bool SetVolume(std::uint32_t volume);
    std::uint32_t GetVolume() const { return m_masterVolume; }
    bool SetConfig(Config option, std::uint32_t value);
    std::uint32_t GetConfig(Config option) const;

    Handle SampleLoad(const void* data, std::size_t length, std::uint32_t maxPlaybacks);
    bool SampleFree(Handle sample);
    Handle SampleGetChannel(Handle sample);
    Handle StreamCreate(const void* data, std::size_t length, std::uint32_t flags);
    Handle MusicLoad(const void* data, std::size_t length, std::uint32_t flags);
    bool MusicFree(Handle music);

    bool ChannelPlay(Handle channel, bool restart);
    bool ChannelStop(Handle channel);
    Activity ChannelIsActive(Handle channel) const;
    std::uint32_t ChannelGetFlags(Handle channel) const;
    bool ChannelSetFlags(Handle channel, std::uint32_t flags);
    bool ChannelSetVolume(Handle channel, std::uint32_t volume);

    void Pause();
    void Start();

private:
    struct ChunkDeleter
    {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct MusicDeleter
    {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };

    struct Sample
    {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
        std::uint32_t maxPlaybacks = 0;
        std::deque<Handle> channels; // oldest first
    };

    struct Channel
    {
        Handle sample = 0;
        std::uint32_t flags = 0;
        std::uint32_t volume = MaxVolume;
        int mixerChannel = -1; // -1 until played
    };

    struct Music
    {
        std::vector<std::uint8_t> ownBytes; // empty when the caller keeps the bytes
        std::unique_ptr<Mix_Music, MusicDeleter> music;
        std::uint32_t flags = 0;
    };

    Handle AddMusic(Music music, const void* data, std::size_t length);
    bool PlaySampleChannel(Handle handle, Channel& channel, bool restart);
    bool PlayMusic(Handle handle, Music& music, bool restart);
    bool IsSounding(Handle handle, const Channel& channel) const;
    bool IsAlive(Handle handle) const;
    void DropChannel(Handle handle);
    void DropEndedChannels(const Sample& sample);
    int FreeMixerChannel(); // -1 when the mixer cannot grow
    int MixerVolume(const Channel& channel) const;
    void ApplySampleVolumes();
    void ApplyMusicVolume() const;

    // Declared first so that it closes after every sound below is freed.
    std::unique_ptr<AudioOutput> m_output;
    std::unordered_map<Handle, Sample> m_samples;
    std::unordered_map<Handle, Channel> m_channels;
    std::unordered_map<Handle, Music> m_musics;
    std::vector<Handle> m_mixerOwners; // per mixer channel, the sample channel on it
    Handle m_currentMusic = 0;
    std::uint32_t m_masterVolume = MaxVolume;
    std::uint32_t m_sampleVolume = MaxVolume;
    std::uint32_t m_streamVolume = MaxVolume;
    bool m_paused = false;
};

} // namespace port::bass
