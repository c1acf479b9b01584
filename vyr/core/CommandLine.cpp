/*
 * Turns a raw command line into positional arguments and options: Parse walks the blank-separated
 * pieces, joins quoted groups and hands each finished part to AddPart, which decides by its
 * leading dash and by whether an option still waits for a value. The waiting flag and option name
 * live in Parse, so each Parse call starts with no option pending.
 */
#include "vyr/core/CommandLine.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"

namespace core
{
namespace
{

bool StartsWithQuote(const std::string& piece)
{
    return !piece.empty() && piece.front() == '"';
}

bool EndsWithQuote(const std::string& piece)
{
    return !piece.empty() && piece.back() == '"';
}

} // namespace

CommandLine::CommandLine(const std::string& rawLine) : m_rawLine(rawLine)
{
    Log::Instance()->Printf("raw command line: %s", m_rawLine.c_str());
    Parse();
}

CommandLine::CommandLine(int count, const char* const* strings)
{
    for (int i = 0; i < count; ++i)
    {
        // Each string gets a trailing blank, so one holding blanks is split again unless quoted;
        // strings[0] is parsed like the rest.
        m_rawLine += strings[i];
        m_rawLine += ' ';
    }
    Parse();
}

void CommandLine::Parse()
{
    bool inGroup = false;
    bool waitingForValue = false;
    std::string optionName;
    std::string group;
    const Tokenizer tokenizer(m_rawLine, " ");
    for (auto it = tokenizer.Begin(); it != tokenizer.End(); ++it)
    {
        const std::string piece = *it;
        // Consecutive blanks give empty pieces, skipped here.
        if (piece.empty())
        {
            continue;
        }
        if (inGroup)
        {
            group += ' ';
            group += piece;
            if (!EndsWithQuote(piece))
            {
                continue;
            }
            inGroup = false;
            AddPart(group, waitingForValue, optionName);
        }
        else if (StartsWithQuote(piece) && !EndsWithQuote(piece))
        {
            group = piece;
            inGroup = true;
        }
        else
        {
            AddPart(piece, waitingForValue, optionName);
        }
    }
}

void CommandLine::AddPart(const std::string& part, bool& waitingForValue, std::string& optionName)
{
    Log::Instance()->Printf("cl part: %s", part.c_str());
    // A lone "-" is not an option, but "-5" is, so "-speed -5" gives two options, -speed with an
    // empty value.
    if (part.size() > 1 && part.front() == '-')
    {
        optionName = part;
        // A repeated option starts over with an empty value.
        m_options[optionName] = "";
        waitingForValue = true;
    }
    else if (waitingForValue)
    {
        m_options[optionName] = part;
        waitingForValue = false;
    }
    else
    {
        m_arguments.push_back(part);
    }
}

std::string CommandLine::GetArgument(unsigned index) const
{
    return index < m_arguments.size() ? m_arguments[index] : "";
}

bool CommandLine::HasOption(const std::string& name) const
{
    return m_options.count(name) != 0;
}

std::string CommandLine::GetOption(const std::string& name) const
{
    const auto found = m_options.find(name);
    return found != m_options.end() ? found->second : "";
}

std::vector<std::string> CommandLine::GetOptionNames() const
{
    // Names come in the map's sorted order, not command-line order.
    std::vector<std::string> names;
    for (const auto& option : m_options)
    {
        names.push_back(option.first);
    }
    return names;
}

} // namespace core
