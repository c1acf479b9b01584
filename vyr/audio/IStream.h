#pragma once

namespace audio
{

// A sound decoded while it plays; the game's music plays this way. Only the
// device that made it knows what it holds.
class IStream
{
public:
    virtual ~IStream() = default;
};

} // namespace audio
