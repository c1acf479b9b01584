/*
 * Tests for io::XmlCache, which loads TinyXML documents through io::Loader and caches them by
 * path. The fixture points the loader at one FileSystemSource and empties the cache, so each test
 * reads plain files that it writes itself. Each real load logs "LOAD: " and the path, so the
 * captured log lines count loads. A cached document takes its path as its value, and a parse
 * failure stays inside the cached document. A missing file is cached as an empty pointer. Static
 * Load and names added with AddException bypass the cache.
 */
#include "vyr/io/XmlCache.h"

#include "tests/support/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorkingFolder.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// Serialises a document with TiXmlPrinter, so two documents can be compared as text.
std::string Printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

// Runs in a fresh working folder, with the default loader sources and an
// empty cache.
class XmlCacheTest : public testing::Test
{
protected:
    XmlCacheTest()
    {
        io::Loader::Instance()->ClearSources();
        io::Loader::Instance()->AddSource(
            core::ptr<io::Loader::Source>(new io::FileSystemSource()));
        io::XmlCache::Instance()->Clear();
    }
    // Clears the cache again so that no document outlives its test's working folder.
    ~XmlCacheTest() override { io::XmlCache::Instance()->Clear(); }

    testsupport::WorkingFolder m_folder;
};

TEST_F(XmlCacheTest, DocumentIsReadOncePerPath)
{
    iotest::WriteFile("data/a.xml", "<sprite name=\"a\"/>");
    testsupport::LogCapture log;
    const auto first = io::XmlCache::Instance()->Get("data/a.xml");
    const auto second = io::XmlCache::Instance()->Get("data/a.xml");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_FALSE(first->Error());
    // A document's value is the path it was loaded from.
    EXPECT_EQ(first->ValueStr(), "data/a.xml");
    EXPECT_STREQ(first->RootElement()->Attribute("name"), "a");
    EXPECT_THAT(log.Lines(), ElementsAre("LOAD: data/a.xml"));
}

TEST_F(XmlCacheTest, MissingFileIsRememberedAsEmpty)
{
    testsupport::LogCapture log;
    EXPECT_FALSE(io::XmlCache::Instance()->Get("data/missing.xml"));
    EXPECT_THAT(log.Lines(), ElementsAre("LOAD: data/missing.xml"));

    log.Clear();
    iotest::WriteFile("data/missing.xml", "<late/>");
    // The empty result was cached, so a file created later is not seen and no load is logged.
    EXPECT_FALSE(io::XmlCache::Instance()->Get("data/missing.xml"));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(XmlCacheTest, BrokenDocumentIsCachedWithTheParserError)
{
    const struct
    {
        const char* what;
        std::string content;
    } cases[] = {
        {"unclosed element", "<gui>\n<button>\n</gui>"},
        {"empty file", ""},
        {"mismatched end tag", "<gui></guy>"},
    };
    int serial = 0;
    for (const auto& c : cases)
    {
        // A distinct path per case ensures each case is loaded, not served from an earlier entry.
        const std::string path = "data/broken" + std::to_string(serial++) + ".xml";
        iotest::WriteFile(path, c.content);
        const auto document = io::XmlCache::Instance()->Get(path);
        ASSERT_TRUE(document) << c.what;
        EXPECT_TRUE(document->Error()) << c.what;
        EXPECT_STRNE(document->ErrorDesc(), "") << c.what;
        // What a caller reports: "Error loading <kind>: " + name + " : " + error text.
        EXPECT_EQ(document->ValueStr(), path) << c.what;
        // The broken document itself is cached and returned again without a reload.
        EXPECT_EQ(io::XmlCache::Instance()->Get(path).Get(), document.Get()) << c.what;
    }
}

TEST_F(XmlCacheTest, CarriageReturnsAreDroppedBeforeParsing)
{
    // Newlines sit inside an attribute, text and a CDATA section.
    const std::string lines = "<a>\n  <b v=\"1\n2\">text\nmore</b>\n<![CDATA[p\nq]]>\n</a>\n";
    std::string crlf;
    for (const char c : lines)
    {
        // Every '\n' becomes "\r\n".
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    iotest::WriteFile("lf.xml", lines);
    iotest::WriteFile("crlf.xml", crlf);
    const auto lf = io::XmlCache::Instance()->Get("lf.xml");
    const auto withCr = io::XmlCache::Instance()->Get("crlf.xml");
    ASSERT_FALSE(withCr->Error());
    // Identical printed output shows that each '\r' is dropped, those inside the attribute and the
    // CDATA included.
    EXPECT_EQ(Printed(*withCr), Printed(*lf));
    EXPECT_STREQ(withCr->RootElement()->FirstChildElement("b")->Attribute("v"), "1\n2");
}

TEST_F(XmlCacheTest, TextEndsAtTheFirstZeroByte)
{
    // The explicit length keeps the embedded zero and the unclosed tag after it in the file.
    // Parsing stops at the zero.
    iotest::WriteFile("z.xml", std::string("<a/>\0<unclosed>", 15));
    const auto document = io::XmlCache::Instance()->Get("z.xml");
    EXPECT_FALSE(document->Error());
}

TEST_F(XmlCacheTest, LoadAlwaysReadsAgainAndLeavesTheCacheAlone)
{
    iotest::WriteFile("a.xml", "<first/>");
    const auto cached = io::XmlCache::Instance()->Get("a.xml");
    iotest::WriteFile("a.xml", "<second/>");
    const auto loaded = io::XmlCache::Load("a.xml");
    EXPECT_EQ(loaded->RootElement()->ValueStr(), "second");
    // The cache still holds the document read before the file changed.
    EXPECT_EQ(io::XmlCache::Instance()->Get("a.xml")->RootElement()->ValueStr(), "first");
}

TEST_F(XmlCacheTest, ExceptionIsLoadedOnEveryRequest)
{
    iotest::WriteFile("never-cached.xml", "<a/>");
    io::XmlCache::Instance()->AddException("never-cached.xml");
    testsupport::LogCapture log;
    const auto first = io::XmlCache::Instance()->Get("never-cached.xml");
    const auto second = io::XmlCache::Instance()->Get("never-cached.xml");
    // Each Get on an exception returns a new document, and each one is logged as a load.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_THAT(log.Lines(), ElementsAre("LOAD: never-cached.xml", "LOAD: never-cached.xml"));
}

} // namespace
