/*
 * Tests core::CommandLine, which splits a single string, or a count and array of strings joined
 * with blanks, into positional arguments and options named with a leading minus. A table of cases
 * fixes the splitting rules; the other tests fix the empty answers for absent arguments and
 * options, that Parse appends to what an earlier parse produced, and the exact log lines written
 * while parsing. Options are compared as the ordered list that GetOptionNames yields.
 */
#include "vyr/core/CommandLine.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Strings = std::vector<std::string>;
using Options = std::vector<std::pair<std::string, std::string>>;

// Builds the option list in the order GetOptionNames gives, checking on the way that HasOption
// agrees for every listed name.
Options OptionsOf(const core::CommandLine& line)
{
    Options options;
    for (const std::string& name : line.GetOptionNames())
    {
        EXPECT_TRUE(line.HasOption(name));
        options.emplace_back(name, line.GetOption(name));
    }
    return options;
}

struct ParseCase
{
    const char* line;
    Strings arguments;
    Options options;
};

TEST(CommandLine, SplitsIntoArgumentsAndOptions)
{
    // Traced rules: any run of blanks separates words; a minus plus more characters makes an
    // option that takes the next word as value unless that word is itself an option, so "-n -5"
    // gives two valueless options while a lone "-" is an argument or a value; a word opening with
    // a quote runs to the next word closing with one, keeping the quotes and joined by one blank;
    // an unclosed quote drops the rest; a repeated option keeps its last value, even an empty one.
    const ParseCase cases[] = {
        {"game.exe -w 800 -fs", {"game.exe"}, {{"-fs", ""}, {"-w", "800"}}},
        {R"("C:\My Games\game.exe" -name "two  words")",
         {R"("C:\My Games\game.exe")"},
         {{"-name", R"("two words")"}}},
        {"-a -b x", {}, {{"-a", ""}, {"-b", "x"}}},
        {"- x", {"-", "x"}, {}},
        {"-a - b", {"b"}, {{"-a", "-"}}},
        {"-n -5", {}, {{"-5", ""}, {"-n", ""}}},
        {R"(game.exe "abc def)", {"game.exe"}, {}},
        {R"(-x "a b)", {}, {{"-x", ""}}},
        {R"(abc" "" " x)", {R"(abc")", R"("")", R"(")", "x"}, {}},
        {R"("-x y" z)", {R"("-x y")", "z"}, {}},
        {R"(-x "a   b" c)", {"c"}, {{"-x", R"("a b")"}}},
        {R"("a b"c" d)", {R"("a b"c")", "d"}, {}},
        {R"("one" two)", {R"("one")", "two"}, {}},
        {"   a   b  ", {"a", "b"}, {}},
        {"-o 1 -o 2", {}, {{"-o", "2"}}},
        {"-o 1 -o", {}, {{"-o", ""}}},
        {"", {}, {}},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        const core::CommandLine line{std::string(c.line)};
        EXPECT_EQ(line.GetArguments(), c.arguments);
        EXPECT_EQ(line.GetArgumentCount(), c.arguments.size());
        EXPECT_EQ(OptionsOf(line), c.options);
    }
}

TEST(CommandLine, AccessorsAnswerEmptyForWhatIsNotThere)
{
    const core::CommandLine line(std::string("game.exe -w 800"));
    EXPECT_EQ(line.GetArgument(0), "game.exe");
    EXPECT_EQ(line.GetArgument(1), "");
    // An index near the top of the unsigned range still gives an empty string rather than failing.
    EXPECT_EQ(line.GetArgument(4000000000u), "");
    EXPECT_FALSE(line.HasOption("-h"));
    EXPECT_EQ(line.GetOption("-h"), "");
    EXPECT_FALSE(line.HasOption("w")) << "names keep their minus";

    const core::CommandLine empty;
    EXPECT_EQ(empty.GetArgumentCount(), 0u);
    EXPECT_TRUE(empty.GetOptionNames().empty());
}

TEST(CommandLine, CountAndStringsAreJoinedWithBlanks)
{
    const char* const strings[] = {"a", "b", "-x"};
    // The strings are joined with blanks and parsed as "a b -x" during construction.
    core::CommandLine line(3, strings);
    EXPECT_EQ(line.GetArguments(), (Strings{"a", "b"}));
    EXPECT_EQ(OptionsOf(line), (Options{{"-x", ""}}));

    // A second parse does not start afresh: the two arguments are appended again, giving four.
    line.Parse();
    EXPECT_EQ(line.GetArguments(), (Strings{"a", "b", "a", "b"})) << "parsing adds";

    const char* const quoted[] = {"\"two", "words\"", "x"};
    // Because the parts are joined first, a quote opened in one string and closed in the next
    // forms a single argument.
    EXPECT_EQ(core::CommandLine(3, quoted).GetArguments(), (Strings{"\"two words\"", "x"}));
}

// Every logged line must match verbatim, so percent sequences from the input must pass through
// unformatted; only the string constructor logs a raw line, while both constructors log each part.
TEST(CommandLine, LogsTheRawLineAndEachPartAsText)
{
    const testsupport::LogCapture log;
    const core::CommandLine line(std::string("x.exe %s%n \"50% off\""));
    const char* const strings[] = {"y"};
    const core::CommandLine fromStrings(1, strings);

    const Strings expected = {"raw command line: x.exe %s%n \"50% off\"", "cl part: x.exe",
                              "cl part: %s%n", "cl part: \"50% off\"", "cl part: y"};
    EXPECT_EQ(log.Lines(), expected);
}

} // namespace
