/*
 * Keeps the state behind the sound handles on top of SDL_mixer: decoded samples, sample channels
 * that get a mixer channel only when played, and streams and music that share SDL_mixer's single
 * music slot. All kinds draw handles from one counter, so the channel table is searched first and
 * the music table second. m_mixerOwners records which sample channel last started on each mixer
 * channel. A channel counts as sounding only while it still owns that mixer channel and it is
 * playing; ended channels are dropped lazily when found. Volumes are kept on a 0..MaxVolume scale
 * and converted to MIX_MAX_VOLUME when applied.
 */
#include "port/bass/Mixer.h"

namespace port::bass
{

namespace
{

constexpr int InitialMixerChannels = 64;
constexpr int LoopForever = -1;
constexpr int PlayOnce = 0;

// Handles are unique for the life of the process, across every open output.
Handle NewHandle()
{
    // The counter is shared by every Mixer in the process. When it wraps past the largest value it
    // skips 0, because 0 means no handle: 4294967295 is followed by 1.
    static Handle last = 0;
    if (++last == 0)
    {
        ++last;
    }
    return last;
}

SDL_RWops* ReadOnlyBytes(const void* data, std::size_t length)
{
    // The RWops reads the caller's bytes in place, without a copy.
    return SDL_RWFromConstMem(data, static_cast<int>(length));
}

bool FitsInRWops(std::size_t length)
{
    // ReadOnlyBytes casts the length to int, so empty inputs and anything above SDL_MAX_SINT32 are
    // refused before the cast could wrap.
    return length > 0 && length <= static_cast<std::size_t>(SDL_MAX_SINT32);
}

} // namespace

// One owner entry per mixer channel SDL_mixer actually reports, each starting at 0 (no owner).
Mixer::Mixer(std::unique_ptr<AudioOutput> output)
    : m_output(std::move(output)),
      m_mixerOwners(static_cast<std::size_t>(Mix_AllocateChannels(InitialMixerChannels)), 0)
{
    // The mixer keeps its volumes from an earlier opening.
    SetVolume(MaxVolume);
}

bool Mixer::SetVolume(std::uint32_t volume)
{
    if (volume > MaxVolume)
    {
        return false;
    }
    m_masterVolume = volume;
    // Converts to SDL's scale; for example 50 of 100 gives 50 * 128 / 100 = 64.
    Mix_MasterVolume(static_cast<int>(volume * MIX_MAX_VOLUME / MaxVolume));
    // Music volume is computed from the master volume by hand, so it has to be applied again.
    ApplyMusicVolume();
    return true;
}

bool Mixer::SetConfig(Config option, std::uint32_t value)
{
    // The range is checked before the option, so an over-range value fails for every option.
    if (value > MaxVolume)
    {
        return false;
    }
    switch (option)
    {
    case Config::SampleVolume:
        m_sampleVolume = value;
        ApplySampleVolumes();
        return true;
    case Config::StreamVolume:
        m_streamVolume = value;
        ApplyMusicVolume();
        return true;
    // MaxVolume is read-only and lands here.
    default:
        return false;
    }
}

std::uint32_t Mixer::GetConfig(Config option) const
{
    switch (option)
    {
    case Config::MaxVolume:
        return MaxVolume;
    case Config::SampleVolume:
        return m_sampleVolume;
    case Config::StreamVolume:
        return m_streamVolume;
    }
    // Reached only for values outside the declared enumerators.
    return 0;
}

Handle Mixer::SampleLoad(const void* data, std::size_t length, std::uint32_t maxPlaybacks)
{
    // At least one playback must be allowed, because SampleGetChannel takes over the oldest
    // channel once the limit is reached.
    if (!data || !FitsInRWops(length) || maxPlaybacks == 0)
    {
        return 0;
    }
    // The second argument makes the load close the RWops. The chunk is fully decoded, so the
    // caller may free the bytes afterwards.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(ReadOnlyBytes(data, length), 1);
    if (!chunk)
    {
        return 0;
    }
    const Handle handle = NewHandle();
    Sample& sample = m_samples[handle];
    sample.chunk.reset(chunk);
    sample.maxPlaybacks = maxPlaybacks;
    return handle;
}

bool Mixer::SampleFree(Handle handle)
{
    const auto found = m_samples.find(handle);
    if (found == m_samples.end())
    {
        return false;
    }
    // Iterates over a copy, since DropChannel removes each handle from this very deque.
    for (const Handle channel : std::deque<Handle>(found->second.channels))
    {
        DropChannel(channel);
    }
    m_samples.erase(found);
    return true;
}

Handle Mixer::SampleGetChannel(Handle handle)
{
    const auto found = m_samples.find(handle);
    if (found == m_samples.end())
    {
        return 0;
    }
    Sample& sample = found->second;
    // Ended channels are removed first so they do not count against the limit. With maxPlaybacks 2
    // and channels [A, B] where A has finished, A is dropped and the new one is appended without
    // stopping B.
    DropEndedChannels(sample);
    if (sample.channels.size() >= sample.maxPlaybacks)
    {
        DropChannel(sample.channels.front());
    }
    const Handle channel = NewHandle();
    // The new channel gets no mixer channel until it is played (mixerChannel stays -1).
    m_channels[channel].sample = handle;
    sample.channels.push_back(channel);
    return channel;
}

Handle Mixer::StreamCreate(const void* data, std::size_t length, std::uint32_t flags)
{
    Music stream;
    stream.flags = flags;
    // ownBytes stays empty, so the stream reads the caller's bytes for as long as it lives.
    return AddMusic(std::move(stream), data, length);
}

Handle Mixer::MusicLoad(const void* data, std::size_t length, std::uint32_t flags)
{
    if (!data)
    {
        return 0;
    }
    Music music;
    music.flags = flags;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The copy lives in the Music itself. A moved vector keeps its buffer, so the pointer stays
    // valid after the move into m_musics.
    music.ownBytes.assign(bytes, bytes + length);
    const void* copy = music.ownBytes.data();
    return AddMusic(std::move(music), copy, length);
}

Handle Mixer::AddMusic(Music music, const void* data, std::size_t length)
{
    if (!data || !FitsInRWops(length))
    {
        return 0;
    }
    music.music.reset(Mix_LoadMUS_RW(ReadOnlyBytes(data, length), 1));
    if (!music.music)
    {
        return 0;
    }
    const Handle handle = NewHandle();
    m_musics.emplace(handle, std::move(music));
    return handle;
}

bool Mixer::MusicFree(Handle handle)
{
    const auto found = m_musics.find(handle);
    if (found == m_musics.end())
    {
        return false;
    }
    // Only the music holding the slot is halted; freeing any other music leaves playback alone.
    if (m_currentMusic == handle)
    {
        Mix_HaltMusic();
        m_currentMusic = 0;
    }
    m_musics.erase(found);
    return true;
}

bool Mixer::ChannelPlay(Handle handle, bool restart)
{
    if (const auto channel = m_channels.find(handle); channel != m_channels.end())
    {
        return PlaySampleChannel(handle, channel->second, restart);
    }
    if (const auto music = m_musics.find(handle); music != m_musics.end())
    {
        return PlayMusic(handle, music->second, restart);
    }
    return false;
}

bool Mixer::PlaySampleChannel(Handle handle, Channel& channel, bool restart)
{
    const bool sounding = IsSounding(handle, channel);
    // The channel has played before and no longer sounds, so it has ended or been taken over. It
    // is dropped and cannot be played again.
    if (channel.mixerChannel >= 0 && !sounding)
    {
        DropChannel(handle); // it has ended: a sample channel plays once
        return false;
    }
    if (sounding && !restart)
    {
        return true;
    }
    // A restart reuses the channel's own mixer channel; otherwise the first idle one is taken.
    const int mixerChannel = sounding ? channel.mixerChannel : FreeMixerChannel();
    if (mixerChannel < 0)
    {
        return false;
    }
    // The loop flag is read here, at start, so changing it later affects only the next play.
    const int loops = (channel.flags & SampleLoop) ? LoopForever : PlayOnce;
    Mix_Volume(mixerChannel, MixerVolume(channel));
    Mix_Chunk* chunk = m_samples.at(channel.sample).chunk.get();
    if (Mix_PlayChannel(mixerChannel, chunk, loops) < 0)
    {
        return false;
    }
    // A channel started during a pause waits with the others until Start.
    if (m_paused)
    {
        Mix_Pause(mixerChannel);
    }
    // Ownership is recorded so that IsSounding can tell when this mixer channel is later reused by
    // another sound.
    m_mixerOwners[static_cast<std::size_t>(mixerChannel)] = handle;
    channel.mixerChannel = mixerChannel;
    return true;
}

bool Mixer::PlayMusic(Handle handle, Music& music, bool restart)
{
    if (!restart && m_currentMusic == handle && Mix_PlayingMusic())
    {
        return true;
    }
    static_assert(SampleLoop == MusicLoop, "streams and music share the loop bit");
    const int loops = (music.flags & MusicLoop) ? LoopForever : PlayOnce;
    // Mix_PlayMusic replaces whatever held the music slot, so the previous holder simply stops
    // being current.
    if (Mix_PlayMusic(music.music.get(), loops) != 0)
    {
        return false;
    }
    if (m_paused)
    {
        Mix_PauseMusic();
    }
    m_currentMusic = handle;
    ApplyMusicVolume();
    return true;
}

bool Mixer::ChannelStop(Handle handle)
{
    if (m_channels.contains(handle))
    {
        DropChannel(handle);
        return true;
    }
    // Stopping a music that does not hold the slot still succeeds, and nothing changes.
    if (m_musics.contains(handle))
    {
        if (m_currentMusic == handle)
        {
            Mix_HaltMusic();
            m_currentMusic = 0;
        }
        return true;
    }
    return false;
}

Activity Mixer::ChannelIsActive(Handle handle) const
{
    // Channels never played, ended or taken over, and music not in the slot, all report Stopped.
    if (!IsAlive(handle))
    {
        return Activity::Stopped;
    }
    // Pausing is global, so every live handle reports Paused while the mixer is paused.
    return m_paused ? Activity::Paused : Activity::Playing;
}

std::uint32_t Mixer::ChannelGetFlags(Handle handle) const
{
    if (const auto channel = m_channels.find(handle); channel != m_channels.end())
    {
        return channel->second.flags;
    }
    if (const auto music = m_musics.find(handle); music != m_musics.end())
    {
        return music->second.flags;
    }
    return 0;
}

bool Mixer::ChannelSetFlags(Handle handle, std::uint32_t flags)
{
    if (const auto channel = m_channels.find(handle); channel != m_channels.end())
    {
        channel->second.flags = flags;
        return true;
    }
    if (const auto music = m_musics.find(handle); music != m_musics.end())
    {
        music->second.flags = flags;
        return true;
    }
    return false;
}

bool Mixer::ChannelSetVolume(Handle handle, std::uint32_t volume)
{
    const auto found = m_channels.find(handle);
    if (found == m_channels.end() || volume > MaxVolume)
    {
        return false;
    }
    Channel& channel = found->second;
    channel.volume = volume;
    if (IsSounding(handle, channel))
    {
        Mix_Volume(channel.mixerChannel, MixerVolume(channel));
    }
    return true;
}

void Mixer::Pause()
{
    m_paused = true;
    // Silence is set before the channels pause and lifted in Start only after they resume, so
    // nothing is heard in between.
    m_output->SetSilenced(true);
    // -1 addresses every mixer channel at once.
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void Mixer::Start()
{
    m_paused = false;
    Mix_Resume(-1);
    Mix_ResumeMusic();
    m_output->SetSilenced(false);
}

// A mixer channel is reused as soon as its sound ends, so a sample channel
// still sounds only while it owns its mixer channel.
bool Mixer::IsSounding(Handle handle, const Channel& channel) const
{
    // For example, X starts on mixer channel 3 and ends, then Y starts there. Now m_mixerOwners[3]
    // is Y, so X is not sounding even though Mix_Playing(3) is true.
    return channel.mixerChannel >= 0 &&
           m_mixerOwners[static_cast<std::size_t>(channel.mixerChannel)] == handle &&
           Mix_Playing(channel.mixerChannel);
}

bool Mixer::IsAlive(Handle handle) const
{
    if (const auto channel = m_channels.find(handle); channel != m_channels.end())
    {
        return IsSounding(handle, channel->second);
    }
    // Handle 0 is excluded because m_currentMusic is 0 when the slot is empty.
    return handle != 0 && handle == m_currentMusic && Mix_PlayingMusic();
}

// Stops the channel and forgets it.
void Mixer::DropChannel(Handle handle)
{
    const auto found = m_channels.find(handle);
    if (found == m_channels.end())
    {
        return;
    }
    const Channel& channel = found->second;
    if (IsSounding(handle, channel))
    {
        // Halts only when the channel still owns the mixer channel; otherwise that channel now
        // belongs to another sound.
        Mix_HaltChannel(channel.mixerChannel);
        m_mixerOwners[static_cast<std::size_t>(channel.mixerChannel)] = 0;
    }
    // The sample must still exist: SampleFree drops its channels before erasing it.
    std::erase(m_samples.at(channel.sample).channels, handle);
    m_channels.erase(found);
}

void Mixer::DropEndedChannels(const Sample& sample)
{
    // Ended handles are collected first, because DropChannel edits sample.channels.
    std::vector<Handle> ended;
    for (const Handle handle : sample.channels)
    {
        const Channel& channel = m_channels.at(handle);
        // Channels never played (mixerChannel -1) have not ended and are kept.
        if (channel.mixerChannel >= 0 && !IsSounding(handle, channel))
        {
            ended.push_back(handle);
        }
    }
    for (const Handle handle : ended)
    {
        DropChannel(handle);
    }
}

int Mixer::FreeMixerChannel()
{
    const int count = static_cast<int>(m_mixerOwners.size());
    for (int index = 0; index < count; ++index)
    {
        if (!Mix_Playing(index))
        {
            return index;
        }
    }
    // Doubles the channel count: with 64 channels busy, growing to 128 returns 64, the first new
    // channel.
    const int grown = Mix_AllocateChannels(count * 2);
    if (grown <= count)
    {
        // The mixer could not grow, so the caller's play fails.
        return -1;
    }
    m_mixerOwners.resize(static_cast<std::size_t>(grown), 0);
    return count;
}

int Mixer::MixerVolume(const Channel& channel) const
{
    // Combines both percentages: channel volume 50 with sample volume 100 gives 50 * 100 * 128 /
    // 10000 = 64. The master volume is not in this product.
    const std::uint64_t product = std::uint64_t{channel.volume} * m_sampleVolume * MIX_MAX_VOLUME;
    return static_cast<int>(product / (MaxVolume * MaxVolume));
}

void Mixer::ApplySampleVolumes()
{
    for (const auto& [handle, channel] : m_channels)
    {
        if (IsSounding(handle, channel))
        {
            Mix_Volume(channel.mixerChannel, MixerVolume(channel));
        }
    }
}

void Mixer::ApplyMusicVolume() const
{
    // The master volume is folded in here by hand: stream volume 100 with master volume 50 gives
    // 64.
    const std::uint64_t product = std::uint64_t{m_streamVolume} * m_masterVolume * MIX_MAX_VOLUME;
    Mix_VolumeMusic(static_cast<int>(product / (MaxVolume * MaxVolume)));
}

} // namespace port::bass
