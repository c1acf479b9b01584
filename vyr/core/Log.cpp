/*
 * Formats and writes log lines: Printf builds each line outside the lock, then Printf and Write
 * hand it to the current writer under the mutex that SetWriter also takes, so a writer is never
 * swapped in the middle of a line. The file writer ends each line with CR LF and flushes it; the
 * console writer ends it with a newline.
 */
#include "vyr/core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <iostream>
#include <memory>

namespace core
{
namespace
{

// Room on the stack for a line: every line of a format up to 2048
// characters long fits, since the cut keeps at most the format's length +
// 2047 characters.
constexpr std::size_t LineRoom = 4096;
// Added to the format's length to give the longest line kept: a 2048-character format allows 4095
// characters, which still fit in LineRoom with the terminator.
constexpr std::size_t CutAllowance = 2047;

} // namespace

Log::Log() = default;

Log::~Log() = default;

void Log::Printf(const char* format, ...)
{
    char room[LineRoom];
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    // The copy of the arguments is made first because this pass uses them up; formatted is the
    // full length the line needs, even when room cut it short.
    const int formatted = std::vsnprintf(room, sizeof room, format, arguments);
    va_end(arguments);

    const std::size_t kept = std::strlen(format) + CutAllowance;
    // A format error gives a negative count and so an empty line. Example: a 10-character format
    // that expands to 5000 characters is cut to 2057, which fits in room.
    const std::size_t length = formatted < 0 ? 0 : std::min(std::size_t(formatted), kept);
    // Only a longer line of a longer format needs the heap.
    std::unique_ptr<char[]> large;
    char* line = room;
    if (length >= sizeof room)
    {
        large = std::make_unique_for_overwrite<char[]>(length + 1);
        std::vsnprintf(large.get(), length + 1, format, again);
        line = large.get();
    }
    va_end(again);
    // Cuts the text to length, also in room, where vsnprintf may have written more than is kept.
    line[length] = '\0';

    Mutex::ScopedLock lock(&m_mutex);
    if (m_writer)
    {
        m_writer->Write(line);
    }
}

void Log::Write(const std::string& message)
{
    Mutex::ScopedLock lock(&m_mutex);
    if (m_writer)
    {
        m_writer->Write(message);
    }
}

void Log::SetWriter(Writer* writer)
{
    Mutex::ScopedLock lock(&m_mutex);
    // The old writer is deleted under the lock before the new one is stored, so no other thread
    // writes to it while it goes.
    m_writer.reset();
    m_writer.reset(writer);
}

Log::FileWriter::FileWriter(const std::string& fileName) : m_file(nullptr)
{
    if (fileName.empty())
    {
        // Reported through the log's current writer; this writer then has no file and drops every
        // message.
        Log::Instance()->Write("Empty filename was given!");
        return;
    }
    m_file = std::fopen(fileName.c_str(), "wb");
}

Log::FileWriter::~FileWriter()
{
    if (m_file)
    {
        std::fclose(m_file);
    }
}

void Log::FileWriter::Write(const std::string& message)
{
    WriteLine(message.data(), message.size());
}

void Log::FileWriter::Write(const char* message)
{
    WriteLine(message, std::strlen(message));
}

void Log::FileWriter::WriteLine(const char* message, std::size_t length)
{
    if (!m_file)
    {
        return;
    }
    std::fwrite(message, 1, length, m_file);
    std::fwrite("\r\n", 1, 2, m_file);
    std::fflush(m_file);
}

void Log::ConsoleWriter::Write(const std::string& message)
{
    std::cout << message << '\n' << std::flush;
}

void Log::ConsoleWriter::Write(const char* message)
{
    std::cout << message << '\n' << std::flush;
}

} // namespace core
