/*
 * Keeps settings as two maps, defaults and current values, read from line-based text and written
 * back. Parse splits a stream's text into lines, and ParseLine trims, unquotes and stores each
 * setting. SerializedText emits only the current values whose text differs from their default,
 * quoting them so ParseLine reads them back unchanged. Load runs at construction, and Save runs on
 * each Set and at destruction, both through the path that ConfigPath holds.
 */
#include "vyr/io/Config.h"

#include "vyr/core/Text.h"
#include "vyr/io/File.h"
#include "vyr/io/Loader.h"
#include "vyr/io/ReplaceFile.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace core
{
namespace
{

std::string& ConfigPath()
{
    // A function-local static, so the path exists before any Config is built and SetPath can run
    // first.
    static std::string path = "config.cfg";
    return path;
}

std::string TrimFront(const std::string& text, const char* characters)
{
    const std::size_t first = text.find_first_not_of(characters);
    // An all-blank text becomes empty.
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimBack(const std::string& text, const char* characters)
{
    const std::size_t last = text.find_last_not_of(characters);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// What reading trims from both ends of a value.
constexpr const char* valueBlanks = " \t\r\n";

bool IsValueBlank(char character)
{
    return std::string_view(valueBlanks).find(character) != std::string_view::npos;
}

// The value as it is saved: in double quotes when reading would otherwise
// change it, by dropping a leading quote or trimming blanks at either end.
std::string Quoted(const std::string& value)
{
    // For example, a value starting with a space is written inside quotes; trimming then leaves
    // those quotes at the ends, and Unquote strips them.
    const bool changes = !value.empty() && (value.front() == '"' || IsValueBlank(value.front()) ||
                                            IsValueBlank(value.back()));
    return changes ? '"' + value + '"' : value;
}

std::string Unquote(std::string value)
{
    // Only a leading quote starts the removal; a trailing quote on its own stays.
    if (!value.empty() && value.front() == '"')
    {
        value.erase(0, 1);
        if (!value.empty() && value.back() == '"')
        {
            value.pop_back();
        }
    }
    return value;
}

// The text up to the stream's first zero byte.
std::string ReadText(io::IStream& stream)
{
    stream.Seek(0);
    // The extra byte stays zero, which ends the string even when the stream holds no zero.
    std::vector<char> buffer(stream.Size() + 1, '\0');
    stream.Read(buffer.data(), stream.Size());
    return std::string(buffer.data());
}

} // namespace

Config::Config()
{
    Load();
}

Config::~Config()
{
    Save();
}

void Config::SetPath(const std::string& path)
{
    ConfigPath() = path;
}

void Config::Load()
{
    // A file that fails to open makes Parse return at once, leaving the values as they were.
    Parse(ptr<io::IStream>(new io::File(ConfigPath(), io::MODE_READ)), false);
}

void Config::LoadDefaults(const std::string& name)
{
    Parse(io::Loader::Instance()->Open(name), true);
}

void Config::Parse(const ptr<io::IStream>& stream, bool defaults)
{
    if (!stream || !stream->IsOpen())
    {
        return;
    }
    // Lines are split on \n only; the \r of CRLF lines is trimmed from the key and the value
    // later.
    for (const std::string& line : Split(ReadText(*stream), "\n"))
    {
        ParseLine(line, defaults);
    }
}

void Config::ParseLine(const std::string& line, bool defaults)
{
    const std::string text = TrimFront(line, " \t");
    const std::size_t equals = text.find('=');
    // Skips lines without "=" and lines whose first non-blank is "#". The find runs first, so
    // front() is only read on non-empty text.
    if (equals == std::string::npos || text.front() == '#')
    {
        return;
    }
    const std::string key = TrimBack(text.substr(0, equals), " \t\r");
    if (key.empty())
    {
        return;
    }
    const Value value(
        Unquote(TrimBack(TrimFront(text.substr(equals + 1), valueBlanks), valueBlanks)));
    if (defaults)
    {
        // Defaults also become current values, so a later per-user load overrides only m_current.
        m_defaults[key] = value;
    }
    m_current[key] = value;
}

void Config::Serialize(const ptr<io::IStream>& stream) const
{
    if (!stream || !stream->IsOpen())
    {
        return;
    }
    const std::string text = SerializedText();
    // Nothing is written when every current value equals its default.
    if (text.empty())
    {
        return;
    }
    stream->Write(text.data(), static_cast<std::uint32_t>(text.size()));
}

std::string Config::SerializedText() const
{
    std::string text;
    for (const auto& [key, value] : m_current)
    {
        const std::string current = value.ToString();
        const auto fallback = m_defaults.find(key);
        if (fallback == m_defaults.end() || fallback->second.ToString() != current)
        {
            text += key + " = " + Quoted(current) + "\r\n";
        }
    }
    return text;
}

Value Config::Get(const std::string& key) const
{
    const auto entry = m_current.find(key);
    // A missing key gives a default Value without inserting one.
    return entry == m_current.end() ? Value() : entry->second;
}

void Config::Set(const std::string& key, const Value& value)
{
    m_current[key] = value;
    Save();
}

void Config::Save() const
{
    // ReplaceFile is called even when the text is empty.
    io::ReplaceFile(ConfigPath(), SerializedText());
}

} // namespace core
