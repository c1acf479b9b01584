/*
 * Exercises the script functions exposed to Ruby by evaluating snippets in the shared Ruby engine.
 * Each snippet is checked on three things: its inspected result, the captured log lines, and the
 * events that the fake platform and sound device record. Set-up runs once per program and installs
 * the engine, a loader over the test data folder, a settings file and user list in one temporary
 * folder, the fakes and the test messages. Each test starts with empty event, functor-call and log
 * records, but interpreter globals, settings and users carry over. Cases in one list run in order
 * and may depend on state that earlier cases left.
 */
#include "vyr/script/GlobalFunctions.h"

#include "tests/script/ScriptTestSupport.h"
#include "tests/support/FakeDevices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "vyr/audio/Device.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/game/UserList.h"
#include "vyr/io/Config.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/io/Localization.h"
#include "vyr/platform/Platform.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using testsupport::Events;
using Strings = std::vector<std::string>;

// Keeps the volumes it is given and records what it is asked to play.
class RecordingSound : public testsupport::FakeSoundDevice
{
public:
    // Stores each volume, so a getter called after a setter returns the set value; for example,
    // snd_set_volume(0.5) then snd_get_volume gives 0.5.
    void SetVolume(float volume) override { m_master = volume; }
    float GetVolume() override { return m_master; }
    void SetSampleVolume(float volume) override { m_samples = volume; }
    float GetSampleVolume() override { return m_samples; }
    void SetMusicVolume(float volume) override { m_music = volume; }
    float GetMusicVolume() override { return m_music; }

    // Writes the volume through ostringstream, so 0.75 appears as "0.75" and -1 as "-1". The ",
    // loop" suffix is added only for looping samples.
    int PlaySample(const core::ptr<audio::ISample>&, float volume, bool loop) override
    {
        std::ostringstream event;
        event << "audio.PlaySample(" << volume << (loop ? ", loop)" : ")");
        Events::Add(event.str());
        return 0;
    }
    // Returns a fresh stream instead of the empty pointer that the base fake gives, so the music
    // cases have a stream to play.
    core::ptr<audio::IStream> CreateStream(const core::ptr<io::IStream>&) override
    {
        return core::ptr<audio::IStream>(new audio::IStream());
    }
    void PlayStream(const core::ptr<audio::IStream>&, bool loop) override
    {
        Events::Add(loop ? "audio.PlayStream(loop)" : "audio.PlayStream(once)");
    }

private:
    float m_master = 1.0f;
    float m_samples = 1.0f;
    float m_music = 1.0f;
};

// Counts its calls and keeps the argument text it was made with.
struct Recorder
{
    // Shared by every Functor the creator makes; SetUp clears it before each test.
    static inline Strings calls;

    struct Functor : core::Functor
    {
        explicit Functor(std::string arguments) : arguments(std::move(arguments)) {}
        void Call() override { calls.push_back(arguments); }
        std::string arguments;
    };

    // Registered under "record" during set-up, so call_functor('record(a)') builds a Functor whose
    // arguments are "a".
    static core::Functor* Create(const std::string& arguments) { return new Functor(arguments); }
};

// Fails as native code can.
struct Throwing : core::Functor
{
    // Lets NativeFailureBecomesScriptError check that a C++ exception thrown from native code
    // surfaces as a Ruby error.
    void Call() override { throw std::runtime_error("native failure"); }
};

// The engine with the test data behind the loader, a settings file in a
// temporary folder, a recording platform and sound device, and the test
// messages, once per program.
class GlobalFunctionsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The static initialiser makes this block run once in the whole program, so the loader
        // source and the functor creator are added only once even if the suite set-up runs again.
        static const bool prepared = []
        {
            scripttest::InstalledEngine();
            io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(
                new io::FileSystemSource(std::string(VYR_TEST_DATA_DIR) + "/")));
            // Both paths sit in the same temporary folder, which SettingsAndContext and
            // PlayerProfiles read back.
            core::Config::SetPath(SettingsFile());
            game::UserList::SetPath(SettingsFolder() + "users.dat");
            auto* platform = new testsupport::FakePlatform();
            // The platform gets the settings root before it is installed, so settings folders such
            // as best/ resolve under the temporary folder.
            platform->SetSettingsRoot(SettingsFolder());
            platform::Platform::Instance()->SetImplementation(platform);
            audio::Device::Instance()->SetImplementation(new RecordingSound());
            core::Localization::Instance()->Load("script/messages.xml");
            core::FunctorRegistry::Instance()->RegisterCreator("record", &Recorder::Create);
            return true;
        }();
        (void)prepared;
    }

    // Clears only the records; engine globals, settings and users carry over between tests.
    void SetUp() override
    {
        Events::Clear();
        Recorder::calls.clear();
        log.Clear();
    }

    static std::string SettingsFolder()
    {
        // Static, so the set-up and every test share one folder for the whole program.
        static const testsupport::TempFolder folder;
        return folder.Base();
    }
    static std::string SettingsFile() { return SettingsFolder() + "config.cfg"; }

    // What the code returns, as the interpreter shows it.
    static std::string Run(const std::string& code)
    {
        // The parentheses let the code hold several statements separated by semicolons. inspect
        // shows strings in quotes and nil as "nil"; for example, Run("'a'") gives "\"a\"".
        return script::Engine::Instance()->Eval("(" + code + ").inspect")->ToString();
    }

    testsupport::LogCapture log;
};

// One snippet with its inspected result, plus the exact log lines and the exact device events it
// must produce.
struct Case
{
    const char* code;
    const char* result;
    Strings logLines;
    Strings events;
};

void RunCases(const std::vector<Case>& cases, testsupport::LogCapture& log)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        // Clearing before each case means each case's lists hold only what its own code produced.
        log.Clear();
        Events::Clear();
        EXPECT_EQ(
            script::Engine::Instance()->Eval("(" + std::string(c.code) + ").inspect")->ToString(),
            c.result);
        EXPECT_EQ(log.Lines(), c.logLines);
        EXPECT_EQ(Events::List(), c.events);
    }
}

TEST_F(GlobalFunctionsTest, MessagesFilesAndPlatform)
{
    // These cases depend on order and exact input. loop.rb is loaded twice before being refused.
    // wallpaper_set treats only the lowercase 'stretched' as stretched. video_set_fullscreen(nil)
    // turns full screen on, while 0 turns it off.
    RunCases(
        {
            {"log('one line')", "nil", {"one line"}, {}},
            {"log(5)", "nil", {}, {}},
            {"require(5)", "nil", {}, {}},
            {"require('script/none.rb')",
             "nil",
             {"require: loading script/none.rb", "LOAD: script/none.rb",
              "require: Error: Can't load script/none.rb"},
             {}},
            {"require('script/broken.rb'); 'went on'",
             "\"went on\"",
             {"require: loading script/broken.rb", "LOAD: script/broken.rb",
              "EngineRuby: broken file"},
             {}},
            {"require('script/loop.rb'); $loops",
             "1",
             {"require: loading script/loop.rb", "LOAD: script/loop.rb",
              "require: loading script/loop.rb", "LOAD: script/loop.rb",
              "require: Error: script/loop.rb requires itself"},
             {}},
            {"localize('title')", "\"Main menu\"", {}, {}},
            {"localize('no message')", "\"no message\"", {}, {}},
            {"localize('title').encoding", "#<Encoding:ASCII-8BIT>", {}, {}},
            {"video_set_fullscreen(0)", "false", {}, {"platform.SetFullscreen(0)"}},
            {"video_set_fullscreen(nil)", "true", {}, {"platform.SetFullscreen(1)"}},
            {"wallpaper_set('sky.png', 'stretched')",
             "nil",
             {},
             {"platform.SetWallpaper(sky.png, 1)"}},
            {"wallpaper_set('sky.png', 'Stretched')",
             "nil",
             {},
             {"platform.SetWallpaper(sky.png, 0)"}},
            {"stop_mouse_effect", "nil", {"STOPPING MOUSE EFFECT"}, {}},
            {"call_functor('record(a);record(b)')", "nil", {}, {}},
            {"call_functor('no_such_functor(1)')",
             "nil",
             {"Error: no functor 'no_such_functor(1)'"},
             {}},
        },
        log);
    // Both functor calls in the single call_functor string ran, in order, and the unknown name
    // added no call.
    EXPECT_EQ(Recorder::calls, (Strings{"a", "b"}));
}

TEST_F(GlobalFunctionsTest, Sound)
{
    // The second music_play of the same file loads and plays nothing. sound_play without a volume
    // reaches the device with -1. Only the first sound_play logs a load of ding.wav.
    RunCases(
        {
            {"snd_set_volume(0.5); snd_get_volume", "0.5", {}, {}},
            {"sfx_set_volume(1); sfx_get_volume", "1.0", {}, {}},
            {"music_set_volume(0.25); music_get_volume", "0.25", {}, {}},
            {"snd_mute", "nil", {}, {"audio.Pause(1)"}},
            {"snd_unmute", "nil", {}, {"audio.Pause(0)"}},
            {"music_play('theme.ogg')", "nil", {"LOAD: theme.ogg"}, {"audio.PlayStream(loop)"}},
            {"music_play('theme.ogg')", "nil", {}, {}},
            {"music_play_nl('jingle.ogg')",
             "nil",
             {"LOAD: jingle.ogg"},
             {"audio.PlayStream(once)"}},
            {"sound_play('ding.wav')",
             "nil",
             {"Loading sample ding.wav", "LOAD: ding.wav"},
             {"audio.PlaySample(-1)"}},
            {"sound_play_v('ding.wav', 0.75)", "nil", {}, {"audio.PlaySample(0.75)"}},
        },
        log);
}

TEST_F(GlobalFunctionsTest, SettingsAndContext)
{
    // config_get and context_get give an empty string for unset keys. context_set with a
    // non-string value leaves the key reading as empty.
    RunCases(
        {
            {"config_get('never_set')", "\"\"", {}, {}},
            {"config_set('player_title', 'Baker'); config_get('player_title')",
             "\"Baker\"",
             {},
             {}},
            {"context_get('never_set')", "\"\"", {}, {}},
            {"context_set('mood', 'calm'); context_get('mood')", "\"calm\"", {}, {}},
            {"context_set('mood', 5); context_get('mood')", "\"\"", {}, {}},
        },
        log);
    // Reads the settings file back, checking that config_set wrote it during the test in key =
    // value form with a CRLF line ending.
    std::ifstream file(SettingsFile());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "player_title = Baker\r\n");
}

TEST_F(GlobalFunctionsTest, PlayerProfiles)
{
    const struct
    {
        const char* code;
        const char* result;
    } steps[] = {
        {"userlist_size", "0"},
        {"userlist_empty", "true"},
        {"userlist_selected", "nil"},
        {"user_select(nil)", "nil"},
        {"seluser_set_option('tokens', '5')", "nil"},
        {"seluser_get_option('tokens')", "\"\""},
        {"user_add('Anna')", "nil"},
        {"user_add('Ben'); userlist_selected", "\"Ben\""},
        {"user_add('Anna'); userlist_size", "2"},
        {"userlist_empty", "false"},
        {"user_exists?('Anna')", "true"},
        {"user_exists?('anna')", "false"},
        {"user_select('Anna'); userlist_selected", "\"Anna\""},
        {"seluser_set_option('tokens', '12')", "nil"},
        {"seluser_get_option('tokens')", "\"12\""},
        {"seluser_get_option('never_set')", "\"\""},
        {"user_delete('Ben'); userlist_size", "1"},
        {"userlist_selected.encoding", "#<Encoding:ASCII-8BIT>"},
    };
    // Steps run in order on shared user state. Adding a user selects it, so Ben is selected after
    // Anna. Adding an existing name again still leaves two users. Name lookup is case-sensitive.
    // An option set while no user is selected is not kept.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.code);
        EXPECT_EQ(Run(step.code), step.result);
    }
    // Checks the result on the native list: Anna holds the option set through seluser_set_option,
    // and the user list file exists in the settings folder.
    const core::ptr<game::User> anna = game::UserList::Instance()->FindUser("Anna");
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna->Get("tokens").ToString(), "12");
    EXPECT_TRUE(std::filesystem::exists(SettingsFolder() + "users.dat"));
}

// A score file of entries (name, score, time), with the entry count given
// separately so that a file can claim more than it holds.
std::string
ScoreFile(std::int32_t count,
          const std::vector<std::tuple<std::string, std::uint32_t, std::int32_t>>& entries)
{
    // Each number is written as four little-endian bytes, so a count of 3 becomes 03 00 00 00.
    // Each name is preceded by its length.
    std::string bytes;
    const auto put = [&bytes](std::uint32_t number)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            bytes += static_cast<char>((number >> shift) & 0xFF);
        }
    };
    // The count comes from the caller rather than entries.size(), so cut.sc can claim 5 entries
    // while holding one.
    put(static_cast<std::uint32_t>(count));
    for (const auto& [name, score, time] : entries)
    {
        put(static_cast<std::uint32_t>(name.size()));
        bytes += name;
        put(score);
        put(static_cast<std::uint32_t>(time));
    }
    return bytes;
}

TEST_F(GlobalFunctionsTest, ScoresGiveTenRowsOfTheNamedTable)
{
    // With TZ set to UTC and tzset called, times are formatted without a local offset. 365 * 24 *
    // 3600 = 31536000 seconds shows as 01/01/1971 00:00, and 90 seconds later shows as 00:01.
    const testsupport::ScopedEnvironment zone("TZ", "UTC");
    tzset();
    const std::int32_t newYear1971 = 365 * 24 * 3600;
    std::filesystem::create_directories(SettingsFolder() + "best");
    std::ofstream(SettingsFolder() + "best/best.sc", std::ios::binary) << ScoreFile(
        3, {{"Anna", 120, newYear1971 + 90}, {"Ben", 300, newYear1971}, {"Nil", 0, 1}});
    std::filesystem::create_directories(SettingsFolder() + "cut");
    // After its one whole entry, cut.sc ends in bytes that do not form a complete entry; the
    // expectations treat this as a damaged file.
    std::ofstream(SettingsFolder() + "cut/cut.sc", std::ios::binary)
        << ScoreFile(5, {{"Cleo", 40, newYear1971}}) + std::string("\x09\0\0\0Trunc", 8);

    const std::string empty = "[\"\", \"\", \"\"]";
    // Builds the ", [...]" tail for the given number of empty rows; every table result has ten
    // rows in total.
    const auto emptyRows = [&empty](int count)
    {
        std::string rows;
        for (int row = 0; row < count; ++row)
        {
            rows += ", " + empty;
        }
        return rows;
    };
    const struct
    {
        const char* table;
        std::string rows;
        Strings logLines;
    } cases[] = {
        {"best",
         "[[\"Ben\", \"300\", \"01/01/1971 00:00\"], [\"Anna\", \"120\", \"01/01/1971 00:01\"]" +
             emptyRows(8) + "]",
         {}},
        {"cut",
         "[[\"Cleo\", \"40\", \"01/01/1971 00:00\"]" + emptyRows(9) + "]",
         {"Damaged score file: " + SettingsFolder() + "/cut/cut.sc"}},
        {"never_played", "[" + empty + emptyRows(9) + "]", {}},
        {"../best", "[" + empty + emptyRows(9) + "]", {"scores_get: refused table name ../best"}},
        {"best/best",
         "[" + empty + emptyRows(9) + "]",
         {"scores_get: refused table name best/best"}},
    };
    // Expected results by table. best lists Ben (300) before Anna (120) and leaves out the entry
    // with score 0. cut keeps its whole entry and logs the damage. An unknown table name gives ten
    // empty rows; a path-like name gives ten empty rows and logs a refusal.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.table);
        log.Clear();
        EXPECT_EQ(Run("scores_get(nil, '" + std::string(c.table) + "')"), c.rows);
        EXPECT_EQ(log.Lines(), c.logLines);
    }
    EXPECT_FALSE(std::filesystem::exists(SettingsFolder() + "never_played"))
        << "reading creates no folder";
    tzset();
}

TEST_F(GlobalFunctionsTest, SettingThatWouldNotStayOneLineIsRefused)
{
    // Each call would put a line break, carriage return or zero byte into a key or value, or an
    // "=" into a key. In the key = value line format of the settings file, any of these could add
    // or split a line.
    const char* calls[] = {
        "config_set('evil', \"x\\nfullscreen = 1\")",
        "config_set('evil', \"x\\r\")",
        "config_set('evil', \"x\\0y\")",
        "config_set(\"a\\nb\", 'x')",
        "config_set('fullscreen = 1', 'x')",
        "config_set('a=b', 'x')",
    };
    const std::string refusal = "config_set: refused a key or value holding a line break or a "
                                "zero byte, or a key holding \"=\"";
    // Each refusal returns nil and logs exactly one line, the refusal.
    for (const char* call : calls)
    {
        SCOPED_TRACE(call);
        log.Clear();
        EXPECT_EQ(Run(call), "nil");
        EXPECT_EQ(log.Lines(), Strings{refusal});
    }
    // Neither the refused key nor a fullscreen key smuggled in through a value was stored.
    EXPECT_EQ(Run("config_get('evil')"), "\"\"");
    EXPECT_EQ(Run("config_get('fullscreen')"), "\"\"");
}

TEST_F(GlobalFunctionsTest, RequireRunsTheFileEveryTime)
{
    // Both requires run in one evaluation, so $required_runs reads 2 only if the file ran both
    // times.
    Run("$required_runs = 0; require('script/counter.rb'); require('script/counter.rb')");
    EXPECT_EQ(Run("$required_runs"), "2");
    // Reaches the script function greet through the engine's Call with a value made from a native
    // integer, checking that arguments arrive in script code.
    script::Engine::Instance()->Call("greet", script::Engine::Instance()->CreateValue(7));
    EXPECT_EQ(Run("$greeted"), "\"hello 7\"");
}

TEST_F(GlobalFunctionsTest, WrongArgumentsAreOneLoggedError)
{
    const struct
    {
        const char* code;
        const char* message;
    } cases[] = {
        {"snd_set_volume('loud')", "EngineRuby: no implicit conversion to float from string"},
        {"sound_play_v('ding.wav', nil)", "EngineRuby: no implicit conversion to float from nil"},
        {"localize(5)", "EngineRuby: no implicit conversion of Integer into String"},
        {"config_set('key', :symbol)", "EngineRuby: no implicit conversion of Symbol into String"},
        {"call_functor", "EngineRuby: wrong number of arguments (given 0, expected 1)"},
        {"wallpaper_set('a')", "EngineRuby: wrong number of arguments (given 1, expected 2)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        log.Clear();
        Events::Clear();
        // The appended assignment gives the code a statement after the failing call. The test
        // expects exactly one log line, the error, and no device events.
        script::Engine::Instance()->Eval(std::string(c.code) + "; $after = 'ran'");
        EXPECT_EQ(log.Lines(), Strings{c.message});
        EXPECT_TRUE(Events::List().empty());
    }
    // None of the failing calls reached a functor.
    EXPECT_TRUE(Recorder::calls.empty());
}

TEST_F(GlobalFunctionsTest, NativeFailureBecomesScriptError)
{
    core::FunctorRegistry::Instance()->Register("throwing",
                                                core::ptr<core::Functor>(new Throwing()));
    // When rescued in script, the native exception appears as RuntimeError and logs nothing. When
    // not rescued, the engine logs its message once, which the final check of exactly one line
    // confirms.
    EXPECT_EQ(Run("begin; call_functor('throwing'); rescue => e; e.class; end"), "RuntimeError");
    script::Engine::Instance()->Eval("call_functor('throwing')");
    EXPECT_EQ(log.Lines(), Strings{"EngineRuby: native failure"});
}

} // namespace
