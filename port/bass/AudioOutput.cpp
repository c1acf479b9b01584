#include "port/bass/AudioOutput.h"

#include <SDL_mixer.h>
#include <cstring>

namespace port::bass
{

namespace
{

constexpr int OutputChannels = 2;
constexpr int BufferFrames = 1024;
constexpr int Decoders = MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC | MIX_INIT_MOD;

// The no-sound output is SDL's dummy driver, chosen whatever the environment says.
bool InitAudioSubsystem(Output device)
{
    if (device == Output::NoSound)
    {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (device == Output::NoSound)
    {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    return initialised;
}

} // namespace

AudioOutput::AudioOutput() = default;

std::unique_ptr<AudioOutput> AudioOutput::Open(Output device, std::uint32_t frequency)
{
    if (device != Output::NoSound && device != Output::First)
    {
        return nullptr;
    }
    if (!InitAudioSubsystem(device))
    {
        return nullptr;
    }
    Mix_Init(Decoders);
    if (Mix_OpenAudio(static_cast<int>(frequency), AUDIO_S16SYS, OutputChannels, BufferFrames) != 0)
    {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer marks a paused channel with the time of pausing, and time 0
    // reads as not paused: pausing in SDL's first millisecond would not hold.
    while (SDL_GetTicks() == 0)
    {
        SDL_Delay(1);
    }
    std::unique_ptr<AudioOutput> output(new AudioOutput());
    Mix_SetPostMix(&AudioOutput::SilenceWhenSet, &output->m_silenced);
    return output;
}

AudioOutput::~AudioOutput()
{
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::SetSilenced(bool silenced)
{
    m_silenced = silenced;
}

// Runs on the audio thread after every mix.
void AudioOutput::SilenceWhenSet(void* silenced, Uint8* stream, int length)
{
    if (static_cast<std::atomic<bool>*>(silenced)->load())
    {
        std::memset(stream, 0, static_cast<std::size_t>(length));
    }
}

} // namespace port::bass
