/*
 * Implements the sound device on the BASS library through its port wrapper. The constructor opens
 * output and the destructor frees it, so one instance holds the library's state for its lifetime.
 * Sounds are made as SampleBASS, StreamBASS and MusicBASS objects, and the play and stop calls
 * find their library handles by casting back to those classes. Volumes pass through ToSteps and
 * FromSteps, scaled by the library's maximum-volume setting. Sample playbacks are tracked in
 * m_channels under ids handed out by m_nextChannelId.
 */
#include "vyr/audio/DeviceBASS.h"

#include "vyr/audio/MusicBASS.h"
#include "vyr/audio/SampleBASS.h"
#include "vyr/audio/StreamBASS.h"
#include "vyr/core/Log.h"

#include <algorithm>
#include <cmath>

namespace audio
{

namespace bass = port::bass;

namespace
{

constexpr std::uint32_t Frequency = 44100;

// Read from the library on every call, so both conversions follow the current scale; with a
// maximum of 10000, 0.25 becomes 2500 steps and 2500 reads back as 0.25.
float MaxVolume()
{
    return static_cast<float>(bass::GetConfig(bass::Config::MaxVolume));
}

// The volume on the library's scale, truncated toward zero. A negative
// product wraps around as a 32-bit value, which the library refuses.
std::uint32_t ToSteps(float volume)
{
    const float steps = MaxVolume() * volume;
    if (std::isnan(steps))
    {
        return 0;
    }
    // The clamp keeps the value inside what int64_t can hold, so the conversion is defined; with a
    // maximum of 10000, -0.5 gives -5000, which as uint32 is 4294962296, and anything above
    // 4294967295 stops there.
    const double limited = std::clamp(static_cast<double>(steps), -2147483648.0, 4294967295.0);
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(limited));
}

float FromSteps(std::uint32_t steps)
{
    return static_cast<float>(steps) / MaxVolume();
}

float NotBelowZero(float volume)
{
    return volume >= 0.0f ? volume : 0.0f; // NaN too
}

// The library handle inside a sound this device made; 0 for anything else.
template <class Made, class Sound> bass::Handle HandleOf(const core::ptr<Sound>& sound)
{
    // An empty pointer or a sound of another class yields null and so handle 0.
    const auto* made = dynamic_cast<const Made*>(sound.Get());
    return made ? made->GetHandle() : 0;
}

// Sets the flag rather than toggling it, so that playing a looped stream
// again keeps it looping.
void SwitchLoopOn(bass::Handle channel)
{
    bass::ChannelSetFlags(channel, bass::ChannelGetFlags(channel) | bass::SampleLoop);
}

} // namespace

DeviceBASS::DeviceBASS()
{
    // Falls back to the no-sound output rather than leaving the library uninitialized; the
    // fallback's result is not checked.
    if (!bass::Init(bass::Output::First, Frequency))
    {
        core::Log::Instance()->Write("Error: Can't initialize BASS device. Using no-sound");
        bass::Init(bass::Output::NoSound, Frequency);
    }
}

DeviceBASS::~DeviceBASS()
{
    bass::Free();
}

void DeviceBASS::SetVolume(float volume)
{
    bass::SetVolume(ToSteps(volume));
}

float DeviceBASS::GetVolume()
{
    return FromSteps(bass::GetVolume());
}

void DeviceBASS::SetSampleVolume(float volume)
{
    bass::SetConfig(bass::Config::SampleVolume, ToSteps(NotBelowZero(volume)));
}

float DeviceBASS::GetSampleVolume()
{
    return FromSteps(bass::GetConfig(bass::Config::SampleVolume));
}

void DeviceBASS::SetStreamVolume(float volume)
{
    bass::SetConfig(bass::Config::StreamVolume, ToSteps(volume));
}

float DeviceBASS::GetStreamVolume()
{
    return FromSteps(bass::GetConfig(bass::Config::StreamVolume));
}

void DeviceBASS::SetMusicVolume(float volume)
{
    bass::SetConfig(bass::Config::StreamVolume, ToSteps(NotBelowZero(volume)));
}

float DeviceBASS::GetMusicVolume()
{
    return GetStreamVolume();
}

// The mixer works on its own thread.
void DeviceBASS::Update() {}

core::ptr<ISample> DeviceBASS::CreateSample(const core::ptr<io::IStream>& file)
{
    return core::ptr<ISample>(new SampleBASS(file));
}

core::ptr<IStream> DeviceBASS::CreateStream(const core::ptr<io::IStream>& file)
{
    return core::ptr<IStream>(new StreamBASS(file));
}

core::ptr<IMusic> DeviceBASS::CreateMusic(const core::ptr<io::IStream>& file)
{
    return core::ptr<IMusic>(new MusicBASS(file));
}

int DeviceBASS::PlaySample(const core::ptr<ISample>& sample, float volume, bool loop)
{
    const bass::Handle channel = bass::SampleGetChannel(HandleOf<SampleBASS>(sample));
    if (loop)
    {
        SwitchLoopOn(channel);
    }
    // NaN fails this test, so it too keeps the sample's own volume.
    if (volume >= 0.0f)
    {
        bass::ChannelSetVolume(channel, ToSteps(volume));
    }
    bass::ChannelPlay(channel, false);
    // An id is handed out even when the library gave no channel, and a channel that ends by itself
    // keeps its entry until StopChannel.
    const int id = m_nextChannelId++;
    m_channels[id] = channel;
    return id;
}

void DeviceBASS::StopChannel(int channel)
{
    const auto found = m_channels.find(channel);
    if (found != m_channels.end())
    {
        bass::ChannelStop(found->second);
        m_channels.erase(found);
    }
}

void DeviceBASS::SetChannelVolume(int channel, float volume)
{
    const auto found = m_channels.find(channel);
    if (found != m_channels.end())
    {
        bass::ChannelSetVolume(found->second, ToSteps(volume));
    }
}

bool DeviceBASS::IsChannelPlaying(int channel)
{
    const auto found = m_channels.find(channel);
    // Unknown ids answer false without asking the library.
    return found != m_channels.end() &&
           bass::ChannelIsActive(found->second) == bass::Activity::Playing;
}

void DeviceBASS::PlayStream(const core::ptr<IStream>& stream, bool loop)
{
    const bass::Handle handle = HandleOf<StreamBASS>(stream);
    if (loop)
    {
        SwitchLoopOn(handle);
    }
    bass::ChannelPlay(handle, true);
}

void DeviceBASS::StopStream(const core::ptr<IStream>& stream)
{
    bass::ChannelStop(HandleOf<StreamBASS>(stream));
}

void DeviceBASS::PlayMusic(const core::ptr<IMusic>& music, bool restart)
{
    // restart goes to the library as is: true starts over, false continues from where the music
    // stopped.
    bass::ChannelPlay(HandleOf<MusicBASS>(music), restart);
}

void DeviceBASS::StopMusic(const core::ptr<IMusic>& music)
{
    bass::ChannelStop(HandleOf<MusicBASS>(music));
}

void DeviceBASS::Pause(bool paused)
{
    if (paused)
    {
        bass::Pause();
    }
    else
    {
        bass::Start();
    }
}

} // namespace audio
