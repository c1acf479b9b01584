// layer: vyr_core
// Reads arbitrary text the way settings, option bags and the command line
// are read: splitting, trimming, number and boolean parsing, Value conversion
// and ordering, command-line parsing.
#include "vyr/core/CommandLine.h"
#include "vyr/core/Text.h"
#include "vyr/core/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Carriage returns are stripped first, so lines are split on "\n" alone.
    for (const std::string& line : core::Split(core::RemoveAll(text, "\r"), "\n", 2))
    {
        const std::vector<std::string> pair = core::Split(line, "=", 2);
        // The trimmed right side becomes a text Value, and the left side is fed to each standalone
        // parser below.
        const Value value(core::Trim(pair[1]));
        core::ParseBool(pair[0]);
        core::ToFloat(pair[0]);
        core::ToInt(pair[0]);
        core::HexToUInt(pair[0]);
        core::ToString(core::ToUInt(pair[0]));
        // The loop runs through BOOL + 1, so ConvertTo also gets a type code past the last named
        // one.
        for (std::uint32_t type = Value::UNSET; type <= Value::BOOL + 1; ++type)
        {
            Value converted = value;
            converted.ConvertTo(type);
            converted.ToString();
            converted.AsBool();
            converted.AsDouble();
            // Ordering may throw a const char* between kinds that cannot be ordered, and catching
            // it keeps that from counting as a crash.
            try
            {
                (void)(converted < value);
                (void)(value >= converted);
            }
            catch (const char*)
            {
            }
            (void)(converted == value);
        }
    }

    // The whole raw input is parsed again as a command line.
    const core::CommandLine commandLine(text);
    for (const std::string& name : commandLine.GetOptionNames())
    {
        commandLine.GetOption(name);
    }
    return 0;
}
