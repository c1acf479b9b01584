#pragma once

namespace render
{

// Indices of an indexed triangle list drawn by IRender::DrawIndexed. Writes take
// effect between Lock and Unlock only; indices must be below the capacity.
class IIndexBuffer
{
public:
    virtual ~IIndexBuffer() = default;

    // The number of indices a draw uses.
    virtual void SetCount(unsigned count) = 0;
    virtual unsigned GetCount() const = 0;
    virtual unsigned GetCapacity() const = 0;

    virtual void Lock() = 0;
    virtual void Unlock() = 0;

    virtual void SetIndex(unsigned index, int value) = 0;
};

} // namespace render
