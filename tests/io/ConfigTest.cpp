/*
 * Checks the configuration store, which parses key = value lines from a stream, keeps values in
 * memory and writes a per-user file holding only the values that differ from the defaults.
 * Construction loads the user file from the path given to SetPath. Parse with defaults true and
 * LoadDefaults set the defaults. Each Set, and destruction, writes the file with keys in byte
 * order. The fixture points that path into a fresh folder for each test, so cases that must write
 * nothing move the path into a folder that does not exist. Failed saves leave the old file, keep
 * the values in memory and are logged once per failure.
 */
#include "vyr/io/Config.h"

#include "tests/support/FileSizeCap.h"
#include "tests/support/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "vyr/io/File.h"
#include "vyr/io/MemoryStream.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace
{

// Points the per-user file into a fresh folder for the test's life.
class ConfigTest : public testing::Test
{
protected:
    ConfigTest() { core::Config::SetPath(UserFile()); }
    // Puts the default path back so the next test starts from it.
    ~ConfigTest() override { core::Config::SetPath("config.cfg"); }

    std::string UserFile() const { return m_folder.Base() + "config.cfg"; }

    std::string UserFileText() const
    {
        const iotest::Bytes bytes = iotest::ReadFile(UserFile());
        return std::string(bytes.begin(), bytes.end());
    }

    // With defaults true the parsed values become the defaults that saving compares against; with
    // false they become current values.
    static void Parse(core::Config& config, const std::string& text, bool defaults)
    {
        config.Parse(core::ptr<io::IStream>(new io::MemoryStream(
                         text.data(), static_cast<std::uint32_t>(text.size()))),
                     defaults);
    }

    testsupport::TempFolder m_folder;
};

TEST_F(ConfigTest, LineForms)
{
    // Key and value are trimmed of spaces, tabs and carriage returns and split at the first '='. A
    // '#' starting the line, after any blanks, drops the whole line, but one inside a value stays.
    // A value opening with a double quote loses that quote and a closing one if present, so three
    // quotes read as one and a lone opening quote reads as empty. A line with no key or no '='
    // stores nothing.
    const struct
    {
        std::string line;
        std::string key;
        std::optional<std::string> text;
    } cases[] = {
        {"a=1", "a", "1"},
        {"a = 1", "a", "1"},
        {" \t a \t=\t 1 \t", "a", "1"},
        {"a = 1\r", "a", "1"},
        {"a\r = 1", "a", "1"},
        {"two words = x", "two words", "x"},
        {"key = x = y", "key", "x = y"},
        {"key = 1 # note", "key", "1 # note"},
        {"#key = 1", "#key", std::nullopt},
        {"#key = 1", "key", std::nullopt},
        {" \t#key = 1", "key", std::nullopt},
        {"key = \" a \"", "key", " a "},
        {"key = \"a", "key", "a"},
        {"key = a\"", "key", "a\""},
        {"key = \"", "key", ""},
        {"key = \"\"", "key", ""},
        {"key = \"\"\"", "key", "\""},
        {"key =", "key", ""},
        {"key = \t ", "key", ""},
        {"= 5", "", std::nullopt},
        {" \t= 5", "", std::nullopt},
        {"no equals", "no equals", std::nullopt},
    };
    // Each configuration saves on destruction; keep that from the next case.
    core::Config::SetPath(m_folder.Base() + "nowhere/config.cfg");
    for (const auto& c : cases)
    {
        core::Config config;
        Parse(config, c.line, false);
        // Get on a key never stored returns an UNSET value, which the cases expecting nothing rely
        // on.
        const Value value = config.Get(c.key);
        if (c.text)
        {
            EXPECT_EQ(value.GetType(), Value::STRING) << "line: " << c.line;
            EXPECT_EQ(value.ToString(), *c.text) << "line: " << c.line;
        }
        else
        {
            EXPECT_EQ(value.GetType(), Value::UNSET) << "line: " << c.line;
        }
    }
}

TEST_F(ConfigTest, WholeFileWithMixedLineEndsBlanksAndRepeats)
{
    core::Config config;
    // Later lines override earlier ones, so a ends at 4; the commented a = 9 is skipped, and the
    // last line needs no line end.
    Parse(config, "a = 1\r\n\r\n  \r\n\tb=2\nc = 3\r\n# a = 9\r\na = 4", false);
    EXPECT_EQ(config.Get("a").ToString(), "4");
    EXPECT_EQ(config.Get("b").ToString(), "2");
    EXPECT_EQ(config.Get("c").ToString(), "3");
}

TEST_F(ConfigTest, TextStopsAtTheFirstZeroByte)
{
    core::Config config;
    // The length 13 keeps the zero byte in the string; reading stops there, so b is never seen.
    Parse(config, std::string("a = 1\n\0b = 2\n", 13), false);
    EXPECT_EQ(config.Get("a").ToString(), "1");
    EXPECT_EQ(config.Get("b").GetType(), Value::UNSET);
}

TEST_F(ConfigTest, AbsentKeyReadsUnsetAndEmpty)
{
    core::Config config;
    EXPECT_EQ(config.Get("fullscreen").GetType(), Value::UNSET);
    EXPECT_EQ(config.Get("fullscreen").ToString(), "");
}

TEST_F(ConfigTest, NoStreamOrClosedStreamChangesNothing)
{
    core::Config config;
    Parse(config, "a = 1", false);
    // A null stream and a file that failed to open are both ignored, even when read as defaults.
    config.Parse(core::ptr<io::IStream>(), true);
    config.Parse(core::ptr<io::IStream>(new io::File(m_folder.Base() + "missing", io::MODE_READ)),
                 true);
    EXPECT_EQ(config.Get("a").ToString(), "1");
}

TEST_F(ConfigTest, ConstructionLoadsTheUserFileAndSetPathLoadsNothing)
{
    iotest::WriteFile(UserFile(), "sfx_volume = 0.25\r\n");
    iotest::WriteFile(m_folder.Base() + "other.cfg", "sfx_volume = 0.75\r\n");

    core::Config config;
    EXPECT_EQ(config.Get("sfx_volume").ToString(), "0.25");

    // SetPath only changes where later loads and saves go; values already loaded stay until Load
    // is called.
    core::Config::SetPath(m_folder.Base() + "other.cfg");
    EXPECT_EQ(config.Get("sfx_volume").ToString(), "0.25");
    config.Load();
    EXPECT_EQ(config.Get("sfx_volume").ToString(), "0.75");
}

TEST_F(ConfigTest, MissingUserFileLeavesTheValues)
{
    core::Config config;
    Parse(config, "language = en", true);
    core::Config::SetPath(m_folder.Base() + "nowhere/config.cfg");
    config.Load();
    EXPECT_EQ(config.Get("language").ToString(), "en");
}

TEST_F(ConfigTest, DefaultsOverwriteCurrentValuesOfTheirKeysOnly)
{
    iotest::WriteFile(UserFile(), "lod = 5\r\nlanguage = de\r\n");
    iotest::WriteFile(m_folder.Base() + "defaults.cfg", "lod = 10\r\nfps_limit_active = 100\r\n");

    core::Config config;
    // lod is both a user value and a default. LoadDefaults overwrites its current 5 with 10,
    // leaves language alone and adds fps_limit_active, and a later Load brings the user's 5 back.
    config.LoadDefaults(m_folder.Base() + "defaults.cfg");
    EXPECT_EQ(config.Get("lod").ToString(), "10");
    EXPECT_EQ(config.Get("language").ToString(), "de");
    EXPECT_EQ(config.Get("fps_limit_active").ToString(), "100");

    config.Load();
    EXPECT_EQ(config.Get("lod").ToString(), "5");
}

TEST_F(ConfigTest, SavesOnlyDeviationsInByteOrder)
{
    core::Config config;
    Parse(config, "lod = 10\r\nfullscreen = true\r\nlanguage = en\r\n", true);
    // lod set to 10 matches the default text 10 and is not written. The file lists Zeta before
    // alpha because uppercase bytes sort first, and each line ends in CR LF.
    config.Set("lod", Value(10));
    config.Set("language", Value(std::string("de")));
    config.Set("alpha", Value(0.5f));
    config.Set("Zeta", Value(std::string("")));
    EXPECT_EQ(UserFileText(), "Zeta = \r\nalpha = 0.5\r\nlanguage = de\r\n");

    // Setting language back to its default removes its line at the next write.
    config.Set("language", Value(std::string("en")));
    EXPECT_EQ(UserFileText(), "Zeta = \r\nalpha = 0.5\r\n");
}

TEST_F(ConfigTest, SetValueKeepsItsType)
{
    core::Config config;
    config.Set("music_volume", Value(0.5f));
    EXPECT_EQ(config.Get("music_volume").GetType(), Value::FLOAT);
    EXPECT_FLOAT_EQ(config.Get("music_volume").AsFloat(), 0.5f);
}

// A saved value reads back as it was; only a value that reading would change
// is written in double quotes.
TEST_F(ConfigTest, SavedValuesReadBackAsTheyWere)
{
    // For the value "s, writing ""s" lets reading drop the outer pair and return "s. The value a"
    // is left bare, because a closing quote is only removed when the value opens with one.
    const struct
    {
        std::string value;
        std::string line;
    } cases[] = {
        {"Ann Lee", "name = Ann Lee\r\n"},
        {"", "name = \r\n"},
        {"a\"", "name = a\"\r\n"},
        {"a \" b", "name = a \" b\r\n"},
        {"\"", "name = \"\"\"\r\n"},
        {"\"s", "name = \"\"s\"\r\n"},
        {"\"\"\"s", "name = \"\"\"\"s\"\r\n"},
        {"\"Ann\"", "name = \"\"Ann\"\"\r\n"},
        {" Ann ", "name = \" Ann \"\r\n"},
        {"\tAnn", "name = \"\tAnn\"\r\n"},
        {"Ann\r", "name = \"Ann\r\"\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("value: " + c.value);
        {
            core::Config config;
            config.Set("name", Value(c.value));
        }
        EXPECT_EQ(UserFileText(), c.line);
        // A new configuration reads the file just written, so the written form must parse back to
        // exactly the value that was set.
        core::Config reloaded;
        EXPECT_EQ(reloaded.Get("name").ToString(), c.value);
    }
}

// A file written before reads as it always did, and from then on stays put.
TEST_F(ConfigTest, OldFileValueKeepsWhatItFirstReadAs)
{
    iotest::WriteFile(UserFile(), "g = \"\"\"s\r\nname =  Ann \r\n");
    // g reads as two quotes and s, since the opening quote goes and no closing one follows, and
    // name loses its blanks. Each run's configuration saves on destruction, and the next run must
    // read the same values from that rewritten file.
    for (int run = 0; run < 3; ++run)
    {
        core::Config config;
        EXPECT_EQ(config.Get("g").ToString(), "\"\"s") << run;
        EXPECT_EQ(config.Get("name").ToString(), "Ann") << run;
    }
}

TEST_F(ConfigTest, DestructionWritesTheFileAgain)
{
    {
        core::Config config;
        Parse(config, "timeout_time = 20", false);
        // Parse alone writes nothing; the file appears only when the configuration is destroyed.
        EXPECT_FALSE(std::filesystem::exists(UserFile()));
    }
    EXPECT_EQ(UserFileText(), "timeout_time = 20\r\n");
}

TEST_F(ConfigTest, SaveWithoutDeviationsLeavesAnEmptyFile)
{
    iotest::WriteFile(UserFile(), "lod = 5\r\n");
    {
        core::Config config;
        // The user value equals the default, so the file is rewritten with no lines.
        Parse(config, "lod = 5", true);
    }
    EXPECT_TRUE(std::filesystem::exists(UserFile()));
    EXPECT_EQ(UserFileText(), "");
}

TEST_F(ConfigTest, SerializeWritesOnlyToAnOpenStream)
{
    core::Config config;
    Parse(config, "lod = 3", false);
    const std::string path = m_folder.Base() + "copy.cfg";
    config.Serialize(core::ptr<io::IStream>(new io::File(path, io::MODE_WRITE)));
    // Only the first stream opened, so copy.cfg holds the one line, and the null stream and the
    // file in the missing folder change nothing.
    config.Serialize(core::ptr<io::IStream>());
    config.Serialize(
        core::ptr<io::IStream>(new io::File(m_folder.Base() + "nowhere/copy.cfg", io::MODE_WRITE)));
    const iotest::Bytes bytes = iotest::ReadFile(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "lod = 3\r\n");
}

TEST_F(ConfigTest, UnwritableFolderKeepsTheValuesInMemory)
{
    core::Config::SetPath(m_folder.Base() + "nowhere/config.cfg");
    core::Config config;
    config.Set("language", Value(std::string("fr")));
    EXPECT_EQ(config.Get("language").ToString(), "fr");
    // Saving never creates the missing folder.
    EXPECT_FALSE(std::filesystem::exists(m_folder.Base() + "nowhere"));
}

TEST_F(ConfigTest, FailedWriteLeavesTheOldFileWhole)
{
    const std::string old = "language = de\r\nlod = 5\r\n";
    iotest::WriteFile(UserFile(), old);
    core::Config config;
    {
        // The cap limits written files to 8 bytes, so the line with 200 characters cannot be
        // written.
        const testsupport::FileSizeCap cap(8);
        config.Set("player", Value(std::string(200, 'x')));
    }
    EXPECT_EQ(UserFileText(), old);
    EXPECT_EQ(config.Get("player").ToString(), std::string(200, 'x'));
    // The folder still holds just the one file, so the failed save leaves no partial or extra file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Base()),
                            std::filesystem::directory_iterator()),
              1);

    // Once the cap is gone, the next save writes everything, including the value set during the
    // failure.
    config.Set("lod", Value(std::string("6")));
    EXPECT_EQ(UserFileText(),
              "language = de\r\nlod = 6\r\nplayer = " + std::string(200, 'x') + "\r\n");
}

// Each failed save is logged with the path and the system's reason; the same
// failure again is not, until a save of the file has worked.
TEST_F(ConfigTest, FailedSavesAreLoggedWithThePathAndTheReason)
{
    struct Case
    {
        std::string file;
        bool fullDisk;
        std::string reason;
    };
    const Case cases[] = {
        {"nowhere/config.cfg", false, "No such file or directory"},
        {"config.cfg", true, "File too large"},
        {"a folder", false, "Is a directory"},
    };
    // A folder sitting at the save path makes opening it fail with Is a directory.
    std::filesystem::create_directory(m_folder.Base() + "a folder");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string path = m_folder.Base() + c.file;
        const std::string line = "Can't save " + path + ": " + c.reason;
        core::Config::SetPath(path);
        core::Config config;
        const testsupport::LogCapture log;
        {
            std::optional<testsupport::FileSizeCap> cap;
            if (c.fullDisk)
            {
                cap.emplace(8);
            }
            // Two failing saves per case still give a single log line.
            config.Set("player", Value(std::string(200, 'x')));
            config.Set("lod", Value(std::string("6")));
        }
        EXPECT_EQ(log.Lines(), std::vector<std::string>{line});
    }

    const std::string line = "Can't save " + UserFile() + ": File too large";
    core::Config::SetPath(UserFile());
    core::Config config;
    const testsupport::LogCapture log;
    // This save works, so the capped save right after it is logged.
    config.Set("lod", Value(std::string("7")));
    {
        const testsupport::FileSizeCap cap(8);
        config.Set("player", Value(std::string(300, 'x')));
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>{line}) << "logged again after a good save";
}

} // namespace
