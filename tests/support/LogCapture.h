/*
 * Routes every line the log writes into a vector for as long as one LogCapture lives. The
 * constructor gives the log singleton a writer that appends to m_lines, and the destructor sets
 * the log's writer to null again. Tests then read, count or clear what was captured in between.
 */
#pragma once

#include "vyr/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport
{

// Collects the log's lines while it lives.
class LogCapture
{
public:
    LogCapture() { core::Log::Instance()->SetWriter(new Collector(m_lines)); }
    ~LogCapture() { core::Log::Instance()->SetWriter(nullptr); }

    // Copies are deleted because the installed Collector refers to this object's vector.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

    // How many lines are exactly this one.
    int Count(const std::string& line) const
    {
        // Matches whole lines by string equality, so a line that only contains the text is not
        // counted.
        return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    bool Contains(const std::string& line) const { return Count(line) > 0; }

private:
    class Collector : public core::Log::Writer
    {
    public:
        explicit Collector(std::vector<std::string>& lines) : m_lines(lines) {}
        void Write(const std::string& message) override { m_lines.push_back(message); }
        void Write(const char* message) override { m_lines.emplace_back(message); }

    private:
        std::vector<std::string>& m_lines;
    };

    std::vector<std::string> m_lines;
};

} // namespace testsupport
