/*
 * Plays a sample fetched from the sample cache on an audio device channel when started, and keeps
 * that channel to stop a looped sample and to adjust its volume. With "volume_key", the volume is
 * reread from the context at start and on each timer period while a channel is held. A one-shot
 * sound's started flag follows whether its channel is still playing. A looped sound keeps playing
 * until its started flag is cleared or the object is destroyed.
 */
#include "vyr/effects/SoundEffect.h"

#include "vyr/audio/Device.h"
#include "vyr/audio/SampleCache.h"
#include "vyr/core/Context.h"
#include "vyr/core/Text.h"
#include "vyr/effects/EffectFactory.h"

#include <tinyxml.h>

namespace effects
{

SoundEffect::SoundEffect(const TiXmlElement* element)
{
    if (const char* sample = element->Attribute("sample"))
    {
        m_sample = audio::SampleCache::Instance()->Get(sample);
    }
    if (const char* loop = element->Attribute("loop"))
    {
        m_loop = core::ParseBool(loop);
    }
    if (const char* key = element->Attribute("volume_key"))
    {
        m_volumeKey = key;
        m_hasVolumeKey = true;
    }
    if (const char* volume = element->Attribute("volume"))
    {
        m_volume = core::ToFloat(volume);
    }
}

SoundEffect::~SoundEffect()
{
    StopLoop();
}

core::ptr<Effect> SoundEffect::Clone() const
{
    auto* copy = new SoundEffect(*this);
    // Without this the copy would hold the same channel, and stopping or destroying either would
    // silence the other's loop.
    copy->m_channel = -1;
    copy->DropChildren();
    CloneChildrenInto(*copy);
    return core::ptr<Effect>(copy);
}

void SoundEffect::StopLoop()
{
    // A one-shot sample ends by itself; -1 means no channel is held.
    if (m_loop && m_channel >= 0)
    {
        audio::Device::Instance()->StopChannel(m_channel);
    }
}

void SoundEffect::ReadVolume()
{
    m_volume = core::Context::Instance()->Get(m_volumeKey).AsFloat();
}

void SoundEffect::OnStart()
{
    // A second start replaces the loop it already plays.
    StopLoop();
    // Cleared first so a missing sample leaves no stale channel behind.
    m_channel = -1;
    if (m_hasVolumeKey)
    {
        // The next volume reread then comes one timer period after this start.
        m_volumeTimer.start = core::TimeStamp();
        // A context volume replaces any "volume" attribute.
        ReadVolume();
    }
    if (m_sample)
    {
        m_channel = audio::Device::Instance()->PlaySample(m_sample, m_volume, m_loop);
    }
}

void SoundEffect::Update(std::uint32_t)
{
    audio::Device* device = audio::Device::Instance();
    // Only polled while a channel exists, so a failed play never touches the device.
    if (m_hasVolumeKey && m_channel >= 0 && m_volumeTimer.Check())
    {
        ReadVolume();
        device->SetChannelVolume(m_channel, m_volume);
    }
    if (!m_loop)
    {
        // Without a channel the sound counts as finished at once.
        SetStarted(m_channel >= 0 && device->IsChannelPlaying(m_channel));
    }
    else if (!IsStarted())
    {
        // Stopped through its tree: whoever still holds it, it is silent.
        StopLoop();
        // Cleared so a later StopLoop or destructor cannot stop a channel that the device has
        // since given to another sound.
        m_channel = -1;
    }
}

Effect* SoundEffect::Create(const TiXmlElement* element)
{
    return new SoundEffect(element);
}

void SoundEffect::Register()
{
    EffectFactory::Instance()->Register("sound", &SoundEffect::Create);
}

} // namespace effects
