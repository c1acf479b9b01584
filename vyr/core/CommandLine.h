#pragma once

#include <map>
#include <string>
#include <vector>

namespace core
{

// The process's command line split at blanks into options and positional
// arguments. A double-quoted group stays one part, quotes kept, its pieces
// joined by single blanks. A part starting with "-" (longer than one character)
// is an option whose value is the next part unless that is an option too.
class CommandLine
{
public:
    CommandLine() = default;
    explicit CommandLine(const std::string& rawLine);
    CommandLine(int count, const char* const* strings);

    // Adds to what was parsed before; the parsing constructors call it.
    void Parse();

    std::size_t GetArgumentCount() const { return m_arguments.size(); }
    std::string GetArgument(unsigned index) const;
    std::vector<std::string> GetArguments() const { return m_arguments; }

    // Option names include their leading "-".
    bool HasOption(const std::string& name) const;
    std::string GetOption(const std::string& name) const;
    std::vector<std::string> GetOptionNames() const;

private:
    void AddPart(const std::string& part, bool& waitingForValue, std::string& optionName);

    std::string m_rawLine;
    std::map<std::string, std::string> m_options;
    std::vector<std::string> m_arguments;
};

} // namespace core
