#include "port/win32/CodePage.h"

#include <gtest/gtest.h>

namespace
{

struct TextCase
{
    const char* utf8;
    std::string expected;
};

TEST(CodePage, TypedTextBecomesWindows1252)
{
    const TextCase cases[] = {
        {"abc 1!", "abc 1!"},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},         // é
        {"\xE2\x82\xAC", "\x80"},                   // the euro sign
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"}, // curly quotes
        {"\xC3\x9F\xC3\xBF", "\xDF\xFF"},           // ß ÿ
        {"a\xE4\xB8\xAD"
         "b",
         "ab"},                   // a CJK character has no code
        {"\xF0\x9F\x98\x80", ""}, // nor has an emoji
        {"", ""},
    };
    for (const TextCase& text : cases)
    {
        EXPECT_EQ(port::win32::Utf8ToWindows1252(text.utf8), text.expected) << text.utf8;
    }
}

} // namespace
