#pragma once

#include "vyr/core/Mutex.h"
#include "vyr/core/Singleton.h"

#include <cstdio>
#include <memory>
#include <string>

namespace core
{

// The process log: each message becomes one line handed whole, under a lock,
// to the current writer. Without a writer messages are dropped.
// Outside text goes through Write or as a Printf argument, never as a format.
class Log : public Singleton<Log>
{
public:
    // Receives one whole message per call and ends the line itself.
    class Writer
    {
    public:
        virtual ~Writer() = default;
        virtual void Write(const std::string& message) = 0;
        virtual void Write(const char* message) = 0;
    };

    // Writes to a file emptied on opening; each line ends in "\r\n" and is
    // flushed at once. A file that cannot be opened drops every message.
    class FileWriter : public Writer
    {
    public:
        explicit FileWriter(const std::string& fileName);
        ~FileWriter() override;

        FileWriter(const FileWriter&) = delete;
        FileWriter& operator=(const FileWriter&) = delete;

        void Write(const std::string& message) override;
        void Write(const char* message) override;

    private:
        void WriteLine(const char* message, std::size_t length);

        std::FILE* m_file;
    };

    // Writes to standard output; each line ends in "\n".
    class ConsoleWriter : public Writer
    {
    public:
        void Write(const std::string& message) override;
        void Write(const char* message) override;
    };

    Log();
    ~Log();

    // printf rules; the line is cut to the format's length + 2047 characters.
    // Formats on the stack: only a line over 4095 characters whose format is
    // over 2048 characters long takes a heap buffer.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Write(const std::string& message);

    // Takes ownership; deletes the previous writer. Null leaves no writer.
    void SetWriter(Writer* writer);

private:
    Mutex m_mutex;
    std::unique_ptr<Writer> m_writer;
};

} // namespace core
