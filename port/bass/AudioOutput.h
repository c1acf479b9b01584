#pragma once

#include "port/bass/Bass.h"

#include <SDL.h>
#include <atomic>
#include <cstdint>
#include <memory>

namespace port::bass
{

// The open sound output: SDL's audio with the mixer on top, decoders loaded.
class AudioOutput
{
public:
    // Null when the device cannot be used.
    static std::unique_ptr<AudioOutput> Open(Output device, std::uint32_t frequency);
    ~AudioOutput();

    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // While set, the mixer's output is replaced by silence.
    void SetSilenced(bool silenced);

private:
    AudioOutput();

    static void SilenceWhenSet(void* silenced, Uint8* stream, int length);

    std::atomic<bool> m_silenced{false};
};

} // namespace port::bass
