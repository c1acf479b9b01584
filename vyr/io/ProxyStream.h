#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"

#include <cstdint>
#include <string>

namespace io
{

// A read-only window (offset and length) onto another stream, which it keeps
// alive. It has no position of its own: every proxy on one inner stream moves
// the inner position, so seek a proxy before reading it after another one.
// Reads stop at the end of the window.
class ProxyStream : public IStream
{
public:
    ProxyStream(const core::ptr<IStream>& inner, std::uint32_t offset, std::uint32_t length,
                const std::string& name);

    bool IsOpen() const override;
    bool CanRead() const override;
    bool CanWrite() const override { return false; }
    std::uint32_t Size() const override { return m_length; }
    bool Eof() const override;
    // The position is not limited to the window.
    std::uint32_t Seek(std::uint32_t position) override;
    std::uint32_t Tell() const override;
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    void Write(const void*, std::uint32_t) override {}
    std::string Name() const override { return m_name; }

private:
    core::ptr<IStream> m_inner;
    std::uint32_t m_offset;
    std::uint32_t m_length;
    std::string m_name;
};

} // namespace io
