#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// Sound files made in memory, and the bits the audio tests share.
namespace testsounds
{

using Bytes = std::vector<std::uint8_t>;

inline void PutLittle(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void PutBig16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void PutText(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

constexpr int TonePeak = 16000;

// A 16-bit mono WAV file holding a 440 Hz tone that peaks at TonePeak,
// followed by the given stretch of silence.
inline Bytes MakeWav(int milliseconds, std::uint32_t rate = 44100, int silentMilliseconds = 0)
{
    const std::uint32_t frames = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t silentFrames = rate * static_cast<std::uint32_t>(silentMilliseconds) / 1000;
    const std::uint32_t dataBytes = (frames + silentFrames) * 2;
    Bytes wav;
    PutText(wav, "RIFF");
    PutLittle(wav, 36 + dataBytes, 4);
    PutText(wav, "WAVEfmt ");
    PutLittle(wav, 16, 4);
    PutLittle(wav, 1, 2); // PCM
    PutLittle(wav, 1, 2); // mono
    PutLittle(wav, rate, 4);
    PutLittle(wav, rate * 2, 4);
    PutLittle(wav, 2, 2);
    PutLittle(wav, 16, 2);
    PutText(wav, "data");
    PutLittle(wav, dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        const double phase = 2.0 * 3.14159265358979 * 440.0 * i / rate;
        const auto sample = static_cast<std::int16_t>(TonePeak * std::sin(phase));
        PutLittle(wav, static_cast<std::uint16_t>(sample), 2);
    }
    wav.resize(wav.size() + silentFrames * 2, 0);
    return wav;
}

// A four-channel tracker module: one pattern that plays a looping square wave.
inline Bytes MakeTrackerModule()
{
    constexpr int SampleWords = 16;
    Bytes module(20, 0); // title
    for (int sample = 1; sample <= 31; ++sample)
    {
        module.insert(module.end(), 22, 0); // name
        const bool used = sample == 1;
        PutBig16(module, used ? SampleWords : 0);
        module.push_back(0);             // finetune
        module.push_back(used ? 64 : 0); // volume
        PutBig16(module, 0);             // loop start
        PutBig16(module, used ? SampleWords : 1);
    }
    module.push_back(1);   // song length
    module.push_back(127); // restart position
    module.insert(module.end(), 128, 0);
    PutText(module, "M.K.");
    Bytes pattern(64 * 4 * 4, 0);
    constexpr std::uint16_t Period = 428;
    pattern[0] = static_cast<std::uint8_t>(Period >> 8);
    pattern[1] = static_cast<std::uint8_t>(Period & 0xFF);
    pattern[2] = 0x10; // sample 1, no effect
    module.insert(module.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < SampleWords * 2; ++i)
    {
        module.push_back(static_cast<std::uint8_t>(i < SampleWords ? 100 : -100));
    }
    return module;
}

inline Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes TestFile(const std::string& name)
{
    return ReadFile(std::filesystem::path(VYR_TEST_DATA_DIR) / "audio" / name);
}

// The loudest sample of raw 16-bit output; 0 for silence.
inline int Peak(const Bytes& raw)
{
    int peak = 0;
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2)
    {
        const auto sample = static_cast<std::int16_t>(raw[i] | raw[i + 1] << 8);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// Polls until the condition holds or a generous deadline passes.
template <class Condition> bool WaitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline void SleepMs(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace testsounds
