#pragma once

#include "vyr/audio/ISample.h"
#include "vyr/core/IntervalTimer.h"
#include "vyr/effects/Effect.h"

#include <string>

class TiXmlElement;

namespace effects
{

// Plays one sample when its tree starts (tag "sound"), once or looped, at a
// fixed volume or at one read from a context key every 250 ms. A one-shot
// sound runs while its channel plays; a looped one until stopped, and its
// channel stops at its next update. A muted start leaves it out.
class SoundEffect : public Effect
{
public:
    // "sample", "loop", "volume_key" and "volume"; neither position nor
    // children are read.
    explicit SoundEffect(const TiXmlElement* element);
    ~SoundEffect() override;

    // A copy that holds no channel of its own yet.
    core::ptr<Effect> Clone() const override;
    using Effect::Clone;
    using Effect::Update;
    void Update(std::uint32_t now) override;
    bool IsSound() const override { return true; }
    bool IsRunning() const override { return IsStarted(); }

    static Effect* Create(const TiXmlElement* element);
    static void Register();

protected:
    void OnStart() override;

private:
    SoundEffect(const SoundEffect&) = default;

    void ReadVolume();
    void StopLoop();

    core::ptr<audio::ISample> m_sample;
    bool m_loop = false;
    int m_channel = -1;
    bool m_hasVolumeKey = false;
    std::string m_volumeKey;
    float m_volume = -1.0f;
    core::IntervalTimer m_volumeTimer{250};
};

} // namespace effects
