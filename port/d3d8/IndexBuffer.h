#pragma once

#include "port/d3d8/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace port::d3d8
{

// Indices of 16 or 32 bits in client memory, drawn through Device::SetIndices.
class IndexBuffer
{
public:
    IndexBuffer(std::size_t count, IndexFormat format);

    IndexFormat GetFormat() const { return m_format; }
    std::size_t GetIndexSize() const { return m_format == IndexFormat::Index16 ? 2 : 4; }
    std::size_t GetCount() const { return m_bytes.size() / GetIndexSize(); }

    // The whole buffer for writing; Unlock ends the writing.
    void* Lock();
    void Unlock();
    bool IsLocked() const { return m_locked; }

    const std::byte* GetData() const { return m_bytes.data(); }

private:
    IndexFormat m_format;
    std::vector<std::byte> m_bytes;
    bool m_locked = false;
};

} // namespace port::d3d8
