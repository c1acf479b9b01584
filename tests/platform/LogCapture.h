/*
 * Routes the log's lines into a test's memory or onto standard error. LogCapture installs a
 * Collector as the log's writer when it is built, and removes the writer when it ends. The
 * Collector appends every message to the capture's own vector, so Lines() and Count() read
 * whatever was logged in between. ErrorStreamWriter instead prints each message on its own line.
 */
#pragma once

#include "vyr/core/Log.h"

#include <cstdio>
#include <string>
#include <vector>

namespace testing_support
{

// Collects the log's lines while it exists.
class LogCapture
{
public:
    LogCapture() { core::Log::Instance()->SetWriter(new Collector(m_lines)); }
    // Sets a null writer before m_lines is destroyed, so the Collector's reference is not used
    // after that.
    ~LogCapture() { core::Log::Instance()->SetWriter(nullptr); }

    // Copying is refused because the installed Collector refers to this object's m_lines, so a
    // copy would never receive any lines.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }

    // Only whole lines that are exactly equal count: a logged line that merely contains the text
    // adds nothing.
    int Count(const std::string& line) const
    {
        int count = 0;
        for (const std::string& logged : m_lines)
        {
            count += logged == line ? 1 : 0;
        }
        return count;
    }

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

// Sends the log to standard error, where a death test's matcher reads it.
class ErrorStreamWriter : public core::Log::Writer
{
public:
    void Write(const std::string& message) override { Write(message.c_str()); }
    void Write(const char* message) override { std::fprintf(stderr, "%s\n", message); }
};

} // namespace testing_support
