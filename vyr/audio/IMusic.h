#pragma once

namespace audio
{

// A tracker module. Only the device that made it knows what it holds.
class IMusic
{
public:
    virtual ~IMusic() = default;
};

} // namespace audio
