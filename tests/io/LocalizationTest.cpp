/*
 * Checks core::Localization, which loads an XML file through io::Loader and then answers three
 * look-ups: message texts by key, and substitute font and texture names. The fixture roots the
 * loader's only source at a temporary folder, so names passed to Load are relative to it. It also
 * captures the log from before the Localization exists. Any look-up that finds nothing returns its
 * argument unchanged. The tests pin how keys are matched, how sections and repeated loads combine,
 * and what a failed load keeps.
 */
#include "vyr/io/Localization.h"

#include "tests/support/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace core
{
namespace
{

using testing::ElementsAre;

// Resources come from a temporary folder; every test writes files of its own
// name, since parsed documents stay in the process-wide XML cache.
class LocalizationTest : public testing::Test
{
protected:
    LocalizationTest()
    {
        io::Loader::Instance()->ClearSources();
        // Replaces whatever sources earlier tests left, so only this test's folder is searched.
        io::Loader::Instance()->AddSource(
            core::ptr<io::Loader::Source>(new io::FileSystemSource(m_folder.Base())));
    }
    // The loader is left with no sources at all, not with a default one.
    ~LocalizationTest() override { io::Loader::Instance()->ClearSources(); }

    std::string Write(const std::string& name, const std::string& text)
    {
        iotest::WriteFile(m_folder.Base() + name, text);
        // Returns the bare name, which is what Load needs because the source already puts the
        // folder in front.
        return name;
    }

    testsupport::TempFolder m_folder;
    // Declared before m_localization, so it is capturing when the Localization is built and stays
    // alive until after it is destroyed.
    testsupport::LogCapture m_log;
    Localization m_localization;
};

TEST_F(LocalizationTest, WithoutAFileEveryLookUpGivesItsArgument)
{
    // Even whitespace around the argument survives when nothing is loaded.
    EXPECT_EQ(m_localization.Localize(" title "), " title ");
    EXPECT_EQ(m_localization.GetFontName("big.xml"), "big.xml");
    EXPECT_EQ(m_localization.GetTextureName("a.png"), "a.png");
}

TEST_F(LocalizationTest, MessagesAreFoundByTheTrimmedKey)
{
    m_localization.Load(Write("trim.xml", R"(<localization><messages>
        <m key="title" msg="Main menu"/>
        <m key="tail " msg="never found"/>
        <m key="padded" msg="  kept as written "/>
    </messages></localization>)"));

    // Spaces around the query are trimmed (" title", "title  "), but a tab is not, and matching is
    // case-sensitive. A miss returns the query untrimmed. The stored key "tail " keeps its space,
    // so neither "tail " nor "tail" reaches it. Message texts keep their own spaces.
    const struct
    {
        const char* key;
        const char* text;
    } cases[] = {
        {"title", "Main menu"}, {" title", "Main menu"}, {"title  ", "Main menu"},
        {"Title", "Title"},     {"\ttitle", "\ttitle"},  {" absent  ", " absent  "},
        {"tail ", "tail "},     {"tail", "tail"},        {"padded", "  kept as written "},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_localization.Localize(c.key), c.text) << '"' << c.key << '"';
    }
    EXPECT_THAT(m_log.Lines(), testing::Contains("localization successfully loaded"));
}

TEST_F(LocalizationTest, ReadsSectionsInOrderSkippingIncompleteEntries)
{
    m_localization.Load(Write("sections.xml", R"(<localization>
        <messages><m key="ok" msg="first"/><m key="lost"/><m key="cancel" msg="Cancel"/></messages>
        <fonts><f key="big.xml"/><f key="big.xml" name="big_cyr.xml"/></fonts>
        <unknown><m key="ok" msg="ignored"/></unknown>
        <textures><t key="a.png" name="b.png"/><t key="b.png" name="c.png"/></textures>
        <messages><m key="ok" msg="second"/></messages>
    </localization>)"));

    // Two messages sections are read in document order, so the later "ok" wins. An m without msg
    // and an f without name are skipped, not stored as empty.
    EXPECT_EQ(m_localization.Localize("ok"), "second");
    EXPECT_EQ(m_localization.Localize("lost"), "lost");
    EXPECT_EQ(m_localization.Localize("cancel"), "Cancel");
    EXPECT_EQ(m_localization.GetFontName("big.xml"), "big_cyr.xml");
    // Font names are matched exactly as given, without the trimming Localize does.
    EXPECT_EQ(m_localization.GetFontName(" big.xml"), " big.xml");
    // A substitute is never looked up again.
    EXPECT_EQ(m_localization.GetTextureName("a.png"), "b.png");
}

TEST_F(LocalizationTest, LoadingReplacesMessagesButAddsSubstitutes)
{
    m_localization.Load(Write("first.xml", R"(<localization>
        <messages><m key="ok" msg="OK"/></messages>
        <fonts><f key="a.xml" name="a2.xml"/></fonts>
    </localization>)"));
    m_localization.Load(Write("second.xml", R"(<localization>
        <messages><m key="yes" msg="Yes"/></messages>
        <textures><t key="a.png" name="a2.png"/></textures>
    </localization>)"));

    // The second Load drops the first file's messages, while the font substitute from the first
    // file stays beside the new texture one.
    EXPECT_EQ(m_localization.Localize("ok"), "ok");
    EXPECT_EQ(m_localization.Localize("yes"), "Yes");
    EXPECT_EQ(m_localization.GetFontName("a.xml"), "a2.xml");
    EXPECT_EQ(m_localization.GetTextureName("a.png"), "a2.png");
}

TEST_F(LocalizationTest, BadFilesLeaveNoMessagesAndLogWhatWentWrong)
{
    const std::string good = Write("good.xml", R"(<localization>
        <messages><m key="ok" msg="OK"/></messages>
        <fonts><f key="a.xml" name="a2.xml"/></fonts>
    </localization>)");
    const std::string broken = Write("broken.xml", "<localization><messages>");
    const std::string otherRoot =
        Write("other.xml", R"(<gui><messages><m key="ok" msg="x"/></messages></gui>)");

    // A missing file logs a LOAD line and a Can't-load line, and a parse error logs the reader's
    // message. A file with another root element logs only the LOAD line, with no success message.
    const struct
    {
        std::string name;
        std::vector<std::string> lines;
    } cases[] = {
        {"i18n/.xml", {"LOAD: i18n/.xml", "Can't load i18n/.xml"}},
        {broken,
         {"LOAD: broken.xml", "Error loading gui: broken.xml : Error reading Element value."}},
        {otherRoot, {"LOAD: other.xml"}},
    };
    // Each case starts from the good file and clears the log, so only the bad load's lines are
    // compared. After every failure the messages are gone, but the font substitute from the good
    // file remains.
    for (const auto& c : cases)
    {
        m_localization.Load(good);
        m_log.Clear();
        m_localization.Load(c.name);
        EXPECT_EQ(m_log.Lines(), c.lines) << c.name;
        EXPECT_EQ(m_localization.Localize("ok"), "ok") << c.name;
        EXPECT_EQ(m_localization.GetFontName("a.xml"), "a2.xml") << c.name;
    }
}

} // namespace
} // namespace core
