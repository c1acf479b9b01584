/*
 * Shared helpers for the io tests: scope guards for a temporary folder, a temporary working folder
 * and captured log output. It also has functions that write and read whole files and build
 * little-endian binary content. Each guard undoes its effect in its destructor, so it must outlive
 * every use of the folder or log it sets up.
 */
#pragma once

#include "vyr/core/Log.h"
#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace iotest
{

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with its content.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vyr-io-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in the buffer in place and creates the folder, so
        // the pattern must be a writable string ending in those six characters.
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }

    // Copying is deleted so that no two objects ever remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, ending in "/".
    std::string Path() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

// Makes a temporary folder the working folder for the test's life.
class WorkingFolder
{
public:
    // m_folder is declared first and already exists when m_previous records the current folder,
    // just before the switch.
    WorkingFolder() : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(m_folder.Path());
    }
    // The destructor body runs before m_folder is destroyed, so the old working folder is back
    // before the temporary one is removed.
    ~WorkingFolder() { std::filesystem::current_path(m_previous); }

    std::string Path() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
    std::filesystem::path m_previous;
};

inline void WriteFile(const std::string& path, const std::string& content)
{
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and create_directories is skipped for it.
    if (!folder.empty())
    {
        std::filesystem::create_directories(folder);
    }
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    std::ofstream(path, std::ios::binary) << content;
}

inline void WriteFile(const std::string& path, const Bytes& content)
{
    WriteFile(path, std::string(content.begin(), content.end()));
}

inline Bytes ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline std::string ReadAll(const core::ptr<io::IStream>& stream)
{
    // Reads at most Size() bytes from the current position, then shrinks the text to the count
    // actually read.
    std::string text(stream->Size(), '\0');
    text.resize(stream->Read(text.data(), stream->Size()));
    return text;
}

// Collects the log's lines while it lives.
class LogCapture
{
public:
    // The vector is shared with the Collector, so both see the same lines whichever of them is
    // destroyed first.
    LogCapture() : m_lines(std::make_shared<std::vector<std::string>>())
    {
        core::Log::Instance()->SetWriter(new Collector(m_lines));
    }
    // Setting a null writer ends the capture, and later log lines no longer reach this vector.
    ~LogCapture() { core::Log::Instance()->SetWriter(nullptr); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return *m_lines; }
    void Forget() { m_lines->clear(); }

private:
    class Collector : public core::Log::Writer
    {
    public:
        explicit Collector(std::shared_ptr<std::vector<std::string>> lines)
            : m_lines(std::move(lines))
        {
        }
        void Write(const std::string& message) override { m_lines->push_back(message); }
        void Write(const char* message) override { m_lines->push_back(message); }

    private:
        std::shared_ptr<std::vector<std::string>> m_lines;
    };

    std::shared_ptr<std::vector<std::string>> m_lines;
};

// Little-endian building blocks of binary files.
inline void AppendInt32(Bytes& bytes, std::int32_t value)
{
    // Casting to unsigned first keeps the shifts well defined for negative values: -3 gives FD FF
    // FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

inline void AppendText(Bytes& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

inline void AppendString(Bytes& bytes, const std::string& text)
{
    // A 4-byte length followed by the raw bytes with no terminator: "ab" gives 02 00 00 00 'a'
    // 'b'.
    AppendInt32(bytes, static_cast<std::int32_t>(text.size()));
    AppendText(bytes, text);
}

} // namespace iotest
