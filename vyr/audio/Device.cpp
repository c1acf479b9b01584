/*
 * Forwards each audio call to an optional IDevice implementation held by pointer; with none set,
 * setters do nothing and getters and factories return 0, false or an empty pointer. The
 * constructor registers the set_volume functor creator, and the destructor deletes whatever
 * implementation is set at that time. The device also remembers the last stream it played and the
 * name of the last music opened by name, so PlayStream can stop the previous stream and PlayMusic
 * by name can skip a repeat.
 */
#include "vyr/audio/Device.h"

#include "vyr/audio/SetVolumeFunctor.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/io/Loader.h"

namespace audio
{

Device::Device()
{
    // Registered on construction, so set_volume functors can be created once a device exists.
    core::FunctorRegistry::Instance()->RegisterCreator("set_volume", &SetVolumeFunctor::Create);
}

Device::~Device()
{
    delete m_implementation;
}

void Device::SetImplementation(IDevice* implementation)
{
    m_implementation = implementation;
}

void Device::SetVolume(float volume)
{
    if (m_implementation)
    {
        m_implementation->SetVolume(volume);
    }
}

float Device::GetVolume()
{
    return m_implementation ? m_implementation->GetVolume() : 0.0f;
}

void Device::SetSampleVolume(float volume)
{
    if (m_implementation)
    {
        m_implementation->SetSampleVolume(volume);
    }
}

float Device::GetSampleVolume()
{
    return m_implementation ? m_implementation->GetSampleVolume() : 0.0f;
}

void Device::SetStreamVolume(float volume)
{
    if (m_implementation)
    {
        m_implementation->SetStreamVolume(volume);
    }
}

float Device::GetStreamVolume()
{
    return m_implementation ? m_implementation->GetStreamVolume() : 0.0f;
}

void Device::SetMusicVolume(float volume)
{
    if (m_implementation)
    {
        m_implementation->SetMusicVolume(volume);
    }
}

float Device::GetMusicVolume()
{
    return m_implementation ? m_implementation->GetMusicVolume() : 0.0f;
}

void Device::Update()
{
    if (m_implementation)
    {
        m_implementation->Update();
    }
}

core::ptr<ISample> Device::CreateSample(const core::ptr<io::IStream>& file)
{
    return m_implementation ? m_implementation->CreateSample(file) : core::ptr<ISample>();
}

core::ptr<IStream> Device::CreateStream(const core::ptr<io::IStream>& file)
{
    return m_implementation ? m_implementation->CreateStream(file) : core::ptr<IStream>();
}

core::ptr<IMusic> Device::CreateMusic(const core::ptr<io::IStream>& file)
{
    return m_implementation ? m_implementation->CreateMusic(file) : core::ptr<IMusic>();
}

int Device::PlaySample(const core::ptr<ISample>& sample, float volume, bool loop)
{
    // Channel 0 is returned when no implementation is set.
    return m_implementation ? m_implementation->PlaySample(sample, volume, loop) : 0;
}

void Device::StopChannel(int channel)
{
    if (m_implementation)
    {
        m_implementation->StopChannel(channel);
    }
}

void Device::SetChannelVolume(int channel, float volume)
{
    if (m_implementation)
    {
        m_implementation->SetChannelVolume(channel, volume);
    }
}

bool Device::IsChannelPlaying(int channel)
{
    // Short-circuits to false with no implementation.
    return m_implementation && m_implementation->IsChannelPlaying(channel);
}

void Device::PlayStream(const core::ptr<IStream>& stream, bool loop)
{
    // The previous stream is stopped first, so a null stream stops playback and starts nothing.
    if (m_currentStream)
    {
        StopStream(m_currentStream);
    }
    if (!stream)
    {
        return;
    }
    // Remembered even with no implementation, so a later call can still stop it.
    m_currentStream = stream;
    if (m_implementation)
    {
        m_implementation->PlayStream(m_currentStream, loop);
    }
}

void Device::StopStream(const core::ptr<IStream>& stream)
{
    if (m_implementation)
    {
        m_implementation->StopStream(stream);
    }
}

void Device::PlayMusic(const core::ptr<IMusic>& music, bool restart)
{
    if (m_implementation)
    {
        m_implementation->PlayMusic(music, restart);
    }
}

void Device::StopMusic(const core::ptr<IMusic>& music)
{
    if (m_implementation)
    {
        m_implementation->StopMusic(music);
    }
}

void Device::Pause(bool paused)
{
    if (m_implementation)
    {
        m_implementation->Pause(paused);
    }
}

void Device::PlayMusic(const std::string& name, bool loop)
{
    // Asking again for the name already playing leaves the current stream running; calling with
    // the same name twice opens the file once.
    if (name == m_currentMusicName)
    {
        return;
    }
    m_currentMusicName = name;
    // Music by name is played as a stream, so it replaces the current stream; if the stream cannot
    // be made, PlayStream stops the old one and plays nothing.
    PlayStream(CreateStream(io::Loader::Instance()->Open(name)), loop);
}

} // namespace audio
