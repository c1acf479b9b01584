#pragma once

#include "tests/port/bass/TestSounds.h"
#include "vyr/core/Log.h"
#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"
#include "vyr/io/MemoryStream.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace audiotest
{

// Collects the log's lines while it lives.
class LogCapture
{
public:
    LogCapture() { core::Log::Instance()->SetWriter(new Writer(m_lines)); }
    ~LogCapture() { core::Log::Instance()->SetWriter(nullptr); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return *m_lines; }

    long Count(const std::string& line) const
    {
        return std::count(m_lines->begin(), m_lines->end(), line);
    }

private:
    using LineList = std::shared_ptr<std::vector<std::string>>;

    class Writer : public core::Log::Writer
    {
    public:
        explicit Writer(LineList lines) : m_lines(std::move(lines)) {}
        void Write(const std::string& message) override { m_lines->push_back(message); }
        void Write(const char* message) override { m_lines->push_back(message); }

    private:
        LineList m_lines;
    };

    LineList m_lines = std::make_shared<std::vector<std::string>>();
};

// A stream over bytes the caller keeps alive while it is read.
inline core::ptr<io::IStream> StreamOver(const testsounds::Bytes& bytes)
{
    return core::ptr<io::IStream>(
        new io::MemoryStream(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
}

} // namespace audiotest
