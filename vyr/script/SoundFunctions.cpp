/*
 * Binds the audio device singleton to script functions. The volume functions are templates over a
 * device member-function pointer, so one body serves the master, sample and music volumes. Every
 * numeric or text argument is converted before Guarded runs, because a TypeError must not be
 * raised inside it. Samples are fetched from the sample cache by name, and music is played looped
 * or once according to a template flag.
 */
#include "vyr/audio/Device.h"
#include "vyr/audio/SampleCache.h"
#include "vyr/script/GlobalFunctions.h"
#include "vyr/script/RubyArguments.h"

namespace script
{
namespace
{

// Leaves a played sample at its own volume.
constexpr float ownVolume = -1.0f;

audio::Device* Sound()
{
    return audio::Device::Instance();
}

// A setter of one of the device's volumes, reached from scripts.
template <void (audio::Device::*Set)(float)> VALUE SetVolume(VALUE, VALUE volume)
{
    // ToNumber may raise TypeError, so it runs before Guarded and only the float is captured.
    const float fraction = ToNumber(volume);
    return Guarded([fraction] { (Sound()->*Set)(fraction); });
}

template <float (audio::Device::*Get)()> VALUE GetVolume(VALUE)
{
    // NewNumber allocates under Protected, so a raise while making the Float leaves the body as
    // RubyRaise.
    return Guarded([] { return NewNumber((Sound()->*Get)()); });
}

VALUE Mute(VALUE)
{
    return Guarded([] { Sound()->Pause(true); });
}

VALUE Unmute(VALUE)
{
    return Guarded([] { Sound()->Pause(false); });
}

// Loop is true for music_play and false for music_play_nl.
template <bool Loop> VALUE PlayMusic(VALUE, VALUE name)
{
    CheckText(name);
    return Guarded([name] { Sound()->PlayMusic(Text(name), Loop); });
}

void PlaySample(VALUE name, float volume)
{
    // The nil that Guarded returns is dropped; an error still raises out of the body.
    Guarded(
        [name, volume]
        { Sound()->PlaySample(audio::SampleCache::Instance()->Get(Text(name)), volume, false); });
}

// sound_play(name): once, at the sample's own volume.
VALUE PlaySound(VALUE, VALUE name)
{
    CheckText(name);
    // Passing ownVolume (-1) leaves the sample at its own volume.
    PlaySample(name, ownVolume);
    return Qnil;
}

// sound_play_v(name, volume)
VALUE PlaySoundAtVolume(VALUE, VALUE name, VALUE volume)
{
    CheckText(name);
    // ToNumber is evaluated as an argument, so a TypeError is raised before PlaySample enters
    // Guarded.
    PlaySample(name, ToNumber(volume));
    return Qnil;
}

} // namespace

void DefineSoundFunctions()
{
    // The arity counts only script arguments; the receiver is passed separately as the first
    // VALUE.
    rb_define_global_function("snd_set_volume", SetVolume<&audio::Device::SetVolume>, 1);
    rb_define_global_function("snd_get_volume", GetVolume<&audio::Device::GetVolume>, 0);
    rb_define_global_function("snd_mute", Mute, 0);
    rb_define_global_function("snd_unmute", Unmute, 0);
    rb_define_global_function("sfx_set_volume", SetVolume<&audio::Device::SetSampleVolume>, 1);
    rb_define_global_function("sfx_get_volume", GetVolume<&audio::Device::GetSampleVolume>, 0);
    rb_define_global_function("music_set_volume", SetVolume<&audio::Device::SetMusicVolume>, 1);
    rb_define_global_function("music_get_volume", GetVolume<&audio::Device::GetMusicVolume>, 0);
    rb_define_global_function("music_play", PlayMusic<true>, 1);
    rb_define_global_function("music_play_nl", PlayMusic<false>, 1);
    rb_define_global_function("sound_play", PlaySound, 1);
    rb_define_global_function("sound_play_v", PlaySoundAtVolume, 2);
}

} // namespace script
