#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing
{

// The fuzzer's input read as numbers from its front; zeros once it is used up.
class Bytes
{
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Next() { return m_position < m_size ? m_data[m_position++] : 0; }
    std::uint32_t Next32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
        {
            value = value << 8 | Next();
        }
        return value;
    }
    bool IsEmpty() const { return m_position >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

} // namespace fuzzing
