#pragma once

namespace audio
{

// A short sound the device can play on several channels at once. Only the
// device that made it knows what it holds.
class ISample
{
public:
    virtual ~ISample() = default;
};

} // namespace audio
