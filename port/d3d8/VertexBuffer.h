#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace port::d3d8
{

// Vertices in client memory, drawn through Device::SetStreamSource.
class VertexBuffer
{
public:
    VertexBuffer(std::size_t byteSize, std::uint32_t vertexFormat);

    std::size_t GetByteSize() const { return m_bytes.size(); }
    std::uint32_t GetVertexFormat() const { return m_vertexFormat; }

    // The whole buffer for writing; Unlock ends the writing.
    void* Lock();
    void Unlock();
    bool IsLocked() const { return m_locked; }

    const std::byte* GetData() const { return m_bytes.data(); }

private:
    std::vector<std::byte> m_bytes;
    std::uint32_t m_vertexFormat;
    bool m_locked = false;
};

} // namespace port::d3d8
