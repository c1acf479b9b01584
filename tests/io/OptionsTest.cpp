/*
 * Checks core::Options, a bag of named values with two stored forms: XML elements and a counted
 * binary block written to an IStream. The fixture parses XML into a document it owns and wraps
 * byte vectors in MemoryStreams. It makes blocks by writing to a real file and reading the file
 * back. The tests pin which XML elements are taken, how reading combines with existing content,
 * and the name-ordered output of both forms. They also pin the text forms values take and how
 * reading a damaged block degrades.
 */
#include "vyr/io/Options.h"

#include "tests/support/IoTestSupport.h"
#include "tests/support/TempFolder.h"
#include "vyr/io/File.h"
#include "vyr/io/MemoryStream.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace
{

using iotest::AppendInt32;
using iotest::AppendString;
using iotest::Bytes;

// The root element of a parsed text; the document lives in the fixture.
class OptionsTest : public testing::Test
{
protected:
    // The returned element belongs to m_document and is invalidated by the next Parse.
    const TiXmlElement* Parse(const std::string& xml)
    {
        m_document.Clear();
        m_document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
        EXPECT_FALSE(m_document.Error()) << m_document.ErrorDesc();
        return m_document.RootElement();
    }

    core::ptr<io::IStream> Over(const Bytes& bytes)
    {
        // The stream borrows m_bytes, so the copy lives in the fixture; a later Over replaces the
        // buffer under any earlier stream.
        m_bytes = bytes;
        return core::ptr<io::IStream>(
            new io::MemoryStream(m_bytes.data(), static_cast<std::uint32_t>(m_bytes.size())));
    }

    // The counted block of the options, as written to a file.
    Bytes Block(const core::Options& options)
    {
        const std::string path = m_folder.Base() + "options.bin";
        // The file is read back right after the write call; File's writes reach the disk at once,
        // as FileTest checks.
        options.Write(core::ptr<io::IStream>(new io::File(path, io::MODE_WRITE)));
        return iotest::ReadFile(path);
    }

    TiXmlDocument m_document;
    Bytes m_bytes;
    testsupport::TempFolder m_folder;
};

TEST_F(OptionsTest, AbsentOptionIsUnsetAndReadsAsZero)
{
    const core::Options options;
    const Value value = options.Get("time_limit");
    EXPECT_EQ(value.GetType(), Value::UNSET);
    // An unset value reads as 0 and false rather than failing.
    EXPECT_EQ(value.AsUInt32(), 0u);
    EXPECT_FALSE(value.AsBool());
}

TEST_F(OptionsTest, SetCreatesOrReplaces)
{
    core::Options options;
    options.Set("colors", Value(5));
    options.Set("colors", Value(6));
    // The empty name is an ordinary key.
    options.Set("", Value(true));
    EXPECT_EQ(options.Get("colors").AsInt32(), 6);
    EXPECT_EQ(options.Get("colors").GetType(), Value::INT32);
    EXPECT_TRUE(options.Get("").AsBool());
}

TEST_F(OptionsTest, XmlTakesOnlyCompleteOptionElementsAndTheFirstOfAName)
{
    const core::Options options(Parse("<options>"
                                      "<option name=\"a\" value=\"1\"/>"
                                      "<option name=\"a\" value=\"2\"/>"
                                      "<option name=\"b\"/>"
                                      "<option value=\"4\"/>"
                                      "<opt name=\"c\" value=\"3\"/>"
                                      "<!-- comment -->text"
                                      "</options>"));
    // Of the two "a" elements the first is kept, and XML values arrive as STRING. Elements lacking
    // a name or value, other element names, comments and text are ignored.
    EXPECT_EQ(options.Get("a").GetType(), Value::STRING);
    EXPECT_EQ(options.Get("a").ToString(), "1");
    EXPECT_EQ(options.Get("b").GetType(), Value::UNSET);
    EXPECT_EQ(options.Get("c").GetType(), Value::UNSET);
    EXPECT_EQ(options.ToXml(), "<options>\n<option name=\"a\" value=\"1\"/>\n</options>\n");
}

TEST_F(OptionsTest, ReadXmlKeepsWhatTheBagAlreadyHolds)
{
    core::Options options;
    options.Set("a", Value(7));
    options.ReadXml(
        Parse("<o><option name=\"a\" value=\"1\"/><option name=\"b\" value=\"x\"/></o>"));
    // ReadXml adds only names the bag lacks, so the earlier "a" = 7 survives; a null element
    // changes nothing.
    EXPECT_EQ(options.Get("a").AsInt32(), 7);
    EXPECT_EQ(options.Get("b").ToString(), "x");
    options.ReadXml(nullptr);
    EXPECT_EQ(options.Get("b").ToString(), "x");
}

TEST_F(OptionsTest, XmlListsOptionsInNameOrderWithTheirTextForms)
{
    core::Options options;
    options.Set("b", Value(2));
    options.Set("a", Value(true));
    options.Set("c", Value(0.5f));
    // Options are listed sorted by name, whatever order they were set in, each value in its text
    // form: true, 2 and 0.5.
    EXPECT_EQ(options.ToXml(), "<options>\n"
                               "<option name=\"a\" value=\"true\"/>\n"
                               "<option name=\"b\" value=\"2\"/>\n"
                               "<option name=\"c\" value=\"0.5\"/>\n"
                               "</options>\n");
    EXPECT_EQ(core::Options().ToXml(), "<options>\n</options>\n");
}

// Texts that need escaping in XML, entity-like text that must stay literal, control characters,
// surrounding spaces, a non-ASCII UTF-8 sequence and the empty string.
const std::string SpecialTexts[] = {
    "a & b",  "<tag>",       "say \"hi\"", "it's",       "x > y",       "&amp;",
    "&#x41;", "line\nbreak", "tab\there",  "  spaced  ", "caf\xc3\xa9", "",
};

TEST_F(OptionsTest, XmlRoundTripKeepsSpecialCharacters)
{
    core::Options options;
    for (const auto& text : SpecialTexts)
    {
        // The prefix keeps every name non-empty while still carrying the special characters.
        options.Set("name " + text, Value(text));
    }
    const core::Options back(Parse(options.ToXml()));
    for (const auto& text : SpecialTexts)
    {
        EXPECT_EQ(back.Get("name " + text).ToString(), text);
    }
    // Identical XML shows that nothing was added, lost or reordered by the round trip.
    EXPECT_EQ(back.ToXml(), options.ToXml());
}

TEST_F(OptionsTest, BlockRoundTripKeepsNamesAndTextsAsStrings)
{
    core::Options options;
    for (const auto& text : SpecialTexts)
    {
        options.Set(text, Value("v" + text));
    }
    options.Set("flag", Value(true));
    options.Set("half", Value(0.5f));

    const Bytes block = Block(options);
    core::Options back;
    back.Read(Over(block));
    for (const auto& text : SpecialTexts)
    {
        EXPECT_EQ(back.Get(text).ToString(), "v" + text);
    }
    // The block stores only texts, so the bool and the float come back as STRING holding "true"
    // and "0.5". ToXml still matches because it prints text forms.
    EXPECT_EQ(back.Get("flag").GetType(), Value::STRING);
    EXPECT_EQ(back.Get("flag").ToString(), "true");
    EXPECT_EQ(back.Get("half").ToString(), "0.5");
    EXPECT_EQ(back.ToXml(), options.ToXml());
}

TEST_F(OptionsTest, BlockIsCountThenNamesAndValuesInNameOrder)
{
    core::Options options;
    options.Set("b", Value(2));
    options.Set("a", Value(std::string("x")));
    // Layout: an int32 count, then the name and value of each option, each as an int32 length and
    // raw bytes. Options are sorted by name, so a comes before b, and the int 2 is stored as "2".
    Bytes expected;
    AppendInt32(expected, 2);
    AppendString(expected, "a");
    AppendString(expected, "x");
    AppendString(expected, "b");
    AppendString(expected, "2");
    EXPECT_EQ(Block(options), expected);
    // An empty bag is just a zero count.
    EXPECT_EQ(Block(core::Options()), Bytes({0, 0, 0, 0}));
}

TEST_F(OptionsTest, ReadingABlockReplacesTheContentAndKeepsTheLastOfAName)
{
    Bytes block;
    AppendInt32(block, 2);
    AppendString(block, "x");
    AppendString(block, "1");
    AppendString(block, "x");
    AppendString(block, "2");
    core::Options options;
    options.Set("old", Value(1));
    // Read discards existing content, so "old" is gone; unlike ReadXml, a repeated name keeps its
    // last value.
    options.Read(Over(block));
    EXPECT_EQ(options.Get("x").ToString(), "2");
    EXPECT_EQ(options.Get("old").GetType(), Value::UNSET);
}

TEST_F(OptionsTest, DamagedBlockKeepsWhatWasReadAndStopsAtTheEnd)
{
    auto block = [](std::int32_t count, const std::vector<std::string>& texts)
    {
        Bytes bytes;
        AppendInt32(bytes, count);
        for (const auto& text : texts)
        {
            AppendString(bytes, text);
        }
        return bytes;
    };
    auto cut = [](Bytes bytes, std::size_t size)
    {
        bytes.resize(size);
        return bytes;
    };
    Bytes hugeNameLength;
    AppendInt32(hugeNameLength, 1);
    // Declares a name of 0x7FFFFFFF bytes where only one byte follows.
    AppendInt32(hugeNameLength, 0x7FFFFFFF);
    hugeNameLength.push_back('a');
    // A negative count reads nothing, and a count larger than the data keeps the entries present.
    // In the cut block, 4 + 5 + 5 + 5 = 19 bytes hold the count, a, 1 and b. The value of b then
    // claims 2 bytes with only 1 left, and comes back empty. A name too long for the data likewise
    // comes back empty, with an empty value.
    const struct
    {
        const char* what;
        Bytes bytes;
        std::string expected;
    } cases[] = {
        {"negative count", block(-3, {"a", "1"}), "<options>\n</options>\n"},
        {"count beyond the entries", block(1000000, {"a", "1"}),
         "<options>\n<option name=\"a\" value=\"1\"/>\n</options>\n"},
        {"huge count", block(0x7FFFFFFF, {}), "<options>\n</options>\n"},
        {"value cut short", cut(block(2, {"a", "1", "b", "22"}), 4 + 5 + 5 + 5 + 4 + 1),
         "<options>\n<option name=\"a\" value=\"1\"/>\n<option name=\"b\" value=\"\"/>\n"
         "</options>\n"},
        {"huge name length", hugeNameLength,
         "<options>\n<option name=\"\" value=\"\"/>\n</options>\n"},
    };
    for (const auto& c : cases)
    {
        core::Options options;
        options.Read(Over(c.bytes));
        EXPECT_EQ(options.ToXml(), c.expected) << c.what;
    }
}

} // namespace
