#include "vyr/core/Log.h"

#include <cstdarg>
#include <cstring>
#include <iostream>
#include <vector>

namespace core
{

Log::Log() = default;

Log::~Log() = default;

void Log::Printf(const char* format, ...)
{
    std::vector<char> buffer(std::strlen(format) + 2048);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);

    Mutex::ScopedLock lock(&m_mutex);
    if (m_writer)
    {
        m_writer->Write(buffer.data());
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
    m_writer.reset();
    m_writer.reset(writer);
}

Log::FileWriter::FileWriter(const std::string& fileName) : m_file(nullptr)
{
    if (fileName.empty())
    {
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
