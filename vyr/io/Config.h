#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "vyr/core/Value.h"
#include "vyr/io/IStream.h"

#include <map>
#include <string>

namespace core
{

// The game's settings: text values by key, the defaults from a data file and
// the current values overlaid with the per-user file. The per-user file keeps
// only the settings whose text differs from the default (or that have none);
// it is rewritten whole on every Set and when the configuration goes.
//
// Both files are lines of a key, "=" and a value. On input blanks and tabs
// around key and value are trimmed, one pair of double quotes around the
// value is removed and a key starting with "#" makes a comment; the form
// written is "key = value\r\n", the value in double quotes when it begins
// with one or begins or ends with a blank, so that it reads back as it was.
class Config : public Singleton<Config>
{
public:
    // Loads the per-user file from the path in force.
    Config();
    // Saves the per-user file once more.
    ~Config();

    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // The per-user file; "config.cfg" in the working folder until set.
    static void SetPath(const std::string& path);

    // Reads the per-user file over the current values; a missing file changes
    // nothing.
    void Load();

    // Reads a resource through the loader as defaults and current values.
    void LoadDefaults(const std::string& name);

    // Stores each setting of the stream as current value and, when
    // `defaults` is set, also as default. Later lines win.
    void Parse(const ptr<io::IStream>& stream, bool defaults);

    // Writes the settings that differ from their defaults, in byte-wise key
    // order.
    void Serialize(const ptr<io::IStream>& stream) const;

    // The current value; UNSET when the key has none.
    Value Get(const std::string& key) const;

    // Stores the value and saves the per-user file at once.
    void Set(const std::string& key, const Value& value);

private:
    void ParseLine(const std::string& line, bool defaults);
    std::string SerializedText() const;
    void Save() const;

    std::map<std::string, Value> m_current;
    std::map<std::string, Value> m_defaults;
};

} // namespace core
