// The program as a whole, started in a folder of its own with its own home
// folder, on the off-screen video and dummy audio drivers.

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Start-up takes long under the sanitizers and software rendering.
constexpr auto startupTimeout = 120s;
const std::string lastStartupLine = "LOAD: data/gui/logo_loaded.xml";
// The first frame switches to the main menu from a handler of the logo screen.
const std::string mainMenuLine = "LOAD: data/gui/main.xml";

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
    {
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

bool HasLine(const fs::path& log, const std::string& wanted)
{
    for (const std::string& line : Lines(ReadFile(log)))
    {
        if (line == wanted)
        {
            return true;
        }
    }
    return false;
}

// The leak sanitizer's options, with its suppressions file copied into a
// folder that the program reads; nothing when no options are set.
std::optional<std::string> LeakOptionsReadableIn(const fs::path& folder)
{
    const char* options = std::getenv("LSAN_OPTIONS");
    if (!options)
    {
        return std::nullopt;
    }
    const std::string key = "suppressions=";
    std::string result;
    std::istringstream stream(options);
    for (std::string option; std::getline(stream, option, ':');)
    {
        if (option.rfind(key, 0) == 0)
        {
            const fs::path copy = folder / "lsan.supp";
            fs::copy_file(option.substr(key.size()), copy, fs::copy_options::overwrite_existing);
            fs::permissions(copy, fs::perms::owner_all | fs::perms::others_read);
            option = key + copy.string();
        }
        result += (result.empty() ? "" : ":") + option;
    }
    return result;
}

// The first of the wanted lines that the log does not hold in this order.
std::optional<std::string> FirstMissingInOrder(const std::vector<std::string>& lines,
                                               const std::vector<std::string>& wanted)
{
    auto position = lines.begin();
    for (const std::string& line : wanted)
    {
        position = std::find(position, lines.end(), line);
        if (position == lines.end())
        {
            return line;
        }
        ++position;
    }
    return std::nullopt;
}

// One run of the program; killed when the test leaves it running.
class Program
{
public:
    // The launcher, when given, is a command that runs the program (its
    // first word is looked up in PATH).
    Program(const fs::path& folder, const fs::path& home, const fs::path& runtime,
            const fs::path& program, const std::string& videoDriver,
            std::vector<std::string> arguments, const std::vector<std::string>& launcher = {})
    {
        std::vector<std::string> environment = Environment(home, runtime, videoDriver);
        std::vector<char*> environmentPointers;
        for (std::string& variable : environment)
        {
            environmentPointers.push_back(variable.data());
        }
        environmentPointers.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        const std::string output = (folder / "output.txt").string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        arguments.insert(arguments.begin(), program.string());
        arguments.insert(arguments.begin(), launcher.begin(), launcher.end());
        std::vector<char*> argumentPointers;
        for (std::string& argument : arguments)
        {
            argumentPointers.push_back(argument.data());
        }
        argumentPointers.push_back(nullptr);
        if (posix_spawnp(&m_pid, argumentPointers[0], &actions, nullptr, argumentPointers.data(),
                         environmentPointers.data()) != 0)
        {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Program()
    {
        if (m_pid > 0 && !m_status)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_pid > 0; }
    bool Running() { return !Poll(); }
    void Terminate() { kill(m_pid, SIGTERM); }

    // The exit code, or nothing when the program did not end normally in time.
    std::optional<int> WaitForExit(std::chrono::seconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!Poll() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(20ms);
        }
        if (!m_status || !WIFEXITED(*m_status))
        {
            return std::nullopt;
        }
        return WEXITSTATUS(*m_status);
    }

private:
    static std::vector<std::string> Environment(const fs::path& home, const fs::path& runtime,
                                                const std::string& videoDriver)
    {
        const std::vector<std::string> replaced = {
            "HOME=", "XDG_DATA_HOME=", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER="};
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable)
        {
            const std::string text = *variable;
            const bool keep =
                std::none_of(replaced.begin(), replaced.end(),
                             [&](const std::string& name) { return text.rfind(name, 0) == 0; });
            if (keep)
            {
                environment.push_back(text);
            }
        }
        environment.push_back("HOME=" + home.string());
        environment.push_back("XDG_RUNTIME_DIR=" + runtime.string());
        environment.push_back("SDL_VIDEODRIVER=" + videoDriver);
        environment.push_back("SDL_AUDIODRIVER=dummy");
        return environment;
    }

    // True once the program has ended.
    bool Poll()
    {
        if (!m_status && m_pid > 0)
        {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_status = status;
            }
        }
        return m_status.has_value() || m_pid <= 0;
    }

    pid_t m_pid = -1;
    std::optional<int> m_status;
};

class ProgramTest : public testing::Test
{
protected:
    void SetUp() override { MakeRoot(fs::temp_directory_path()); }

    void TearDown() override
    {
        if (HasFailure())
        {
            std::cerr << "log.txt:\n"
                      << ReadFile(Log()) << "output:\n"
                      << ReadFile(Folder() / "output.txt");
        }
        // Gives back what a test that failed may not have: the write permission
        // on the settings folder, without which a user could not remove it.
        std::error_code ignored;
        fs::permissions(SettingsFolder(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    // A fresh root under parent, in place of the previous one, holding the
    // working folder with the test data, the home folder with an empty
    // settings folder, and the runtime folder.
    void MakeRoot(const fs::path& parent)
    {
        m_root.emplace(parent);
        ASSERT_FALSE(Root().empty());
        fs::copy(fs::path(VYR_TEST_DATA_DIR) / "app", Folder(), fs::copy_options::recursive);
        fs::create_directories(SettingsFolder());
        fs::create_directory(Runtime());
        fs::permissions(Runtime(), fs::perms::owner_all);
    }

    const fs::path& Root() const { return m_root->Path(); }
    // The working folder.
    fs::path Folder() const { return Root() / "work"; }
    fs::path Home() const { return Root() / "home"; }
    fs::path SettingsFolder() const { return Home() / ".local" / "share" / "Velmora"; }
    fs::path Log() const { return Folder() / "log.txt"; }
    // The runtime folder, where a copy whose settings folder cannot be written
    // keeps its lock.
    fs::path Runtime() const { return Root() / "runtime"; }

    // Makes the next start run as nobody, with everything the program needs in
    // a new root under the system's shared temporary folder: neither the
    // checkout nor a temporary folder private to its owner need be open to
    // nobody.
    std::vector<std::string> RunAsNobody()
    {
        MakeRoot(P_tmpdir);
        m_program = Root() / "velmora";
        fs::copy_file(VELMORA_PROGRAM, m_program);
        fs::permissions(Root(), fs::perms::owner_all | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(Folder(), fs::perms::all);
        const int nobody = 65534;
        if (chown(Runtime().c_str(), nobody, nobody) != 0)
        {
            ADD_FAILURE() << "Can't hand the runtime folder to nobody";
        }
        return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }

    std::unique_ptr<Program> Start(const std::string& videoDriver = "offscreen",
                                   const std::vector<std::string>& arguments = {},
                                   const std::vector<std::string>& launcher = {})
    {
        return std::make_unique<Program>(Folder(), Home(), Runtime(), m_program, videoDriver,
                                         arguments, launcher);
    }

    // False when the program ended or did not write the line in time.
    bool WaitForLine(Program& program, const std::string& line)
    {
        const auto deadline = std::chrono::steady_clock::now() + startupTimeout;
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (HasLine(Log(), line))
            {
                return true;
            }
            if (!program.Running())
            {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    std::optional<testsupport::TempFolder> m_root;
    fs::path m_program = VELMORA_PROGRAM;
};

TEST_F(ProgramTest, StartsSwitchesSceneRunsUntilTerminatedAndKeepsOnlyChangedSettings)
{
    // One setting differs from its default, one repeats it.
    std::ofstream(SettingsFolder() / "config.cfg") << "sfx_volume = 0.5\r\nmusic_volume = 0.6\r\n";

    // Command-line arguments of any form change nothing.
    const auto program = Start("offscreen", {"-window", "two words", "-", "\"", "-x"});
    ASSERT_TRUE(program->Started());
    ASSERT_TRUE(WaitForLine(*program, mainMenuLine));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(program->Running());
    program->Terminate();

    EXPECT_EQ(program->WaitForExit(30s), std::optional<int>(0));
    const std::vector<std::string> startup = {
        "LOAD: data/defaults.cfg",
        "LOAD: data.pak",
        "LOAD: data/defaults.cfg",
        "WM_CREATE event",
        "LevelSet::Load data/levels.xml",
        "LOAD: data/levels.xml",
        "Loading texture data/gfx/mouse/cursor1.png",
        "LOAD: data/txexceptions",
        "LOAD: data/i18n/en.xml",
        "localization successfully loaded",
        "LOAD: data/powerups.xml",
        "Window::InitRuby start",
        "Window::InitRuby Window class creation ok",
        "Window::InitRuby RootWindow class creation ok",
        "Window::InitRuby done",
        "LOAD: data/preload_main",
        "LOAD: data/gui/logo.xml",
        "LOAD: data/gui/logo_not_loaded.xml",
        "Loading texture data/gfx/mouse/cursor1.png",
        lastStartupLine,
        // The scene's screen is read first: a switch to a screen that cannot
        // be loaded does not begin.
        mainMenuLine,
        "LOAD: data/gui/load.xml",
        "LOAD: data/gui/load_nl.xml",
    };
    EXPECT_EQ(FirstMissingInOrder(Lines(ReadFile(Log())), startup), std::nullopt);
    EXPECT_EQ(ReadFile(SettingsFolder() / "config.cfg"), "sfx_volume = 0.5\r\n");
}

TEST_F(ProgramTest, ASecondCopyEndsAtOnceAndLeavesTheFirstCopysLog)
{
    const auto first = Start();
    ASSERT_TRUE(first->Started());
    ASSERT_TRUE(WaitForLine(*first, mainMenuLine));
    const std::string firstLog = ReadFile(Log());

    const auto second = Start();
    ASSERT_TRUE(second->Started());
    EXPECT_EQ(second->WaitForExit(30s), std::optional<int>(0));
    EXPECT_EQ(ReadFile(Log()).substr(0, firstLog.size()), firstLog);

    EXPECT_TRUE(first->Running());
    first->Terminate();
    EXPECT_EQ(first->WaitForExit(30s), std::optional<int>(0));
}

TEST_F(ProgramTest, OfTwoCopiesStartedTogetherOneEndsAndTheOthersLogStaysWhole)
{
    const auto one = Start();
    const auto other = Start();
    ASSERT_TRUE(one->Started());
    ASSERT_TRUE(other->Started());

    const auto deadline = std::chrono::steady_clock::now() + startupTimeout;
    while (one->Running() && other->Running() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(20ms);
    }
    Program& ended = one->Running() ? *other : *one;
    Program& running = one->Running() ? *one : *other;
    EXPECT_EQ(ended.WaitForExit(1s), std::optional<int>(0));
    ASSERT_TRUE(WaitForLine(running, mainMenuLine));
    // Emptied by a second copy, the log would lose its first lines.
    EXPECT_EQ(ReadFile(Log()).rfind("OS: ", 0), 0u);

    running.Terminate();
    EXPECT_EQ(running.WaitForExit(30s), std::optional<int>(0));
}

// A copy that cannot claim the game's name is not known to be the only one:
// it ends without touching the log.
TEST_F(ProgramTest, ACopyWithoutTheClaimLeavesTheLogAlone)
{
    std::ofstream(Log()) << "an earlier copy's log\r\n";
    fs::create_directory(SettingsFolder() / "instance.lock"); // cannot be locked, held by nobody

    const auto program = Start();
    ASSERT_TRUE(program->Started());
    const std::optional<int> exitCode = program->WaitForExit(startupTimeout);
    ASSERT_TRUE(exitCode.has_value());
    EXPECT_NE(*exitCode, 0);
    EXPECT_EQ(ReadFile(Log()), "an earlier copy's log\r\n");
}

// Permissions do not bind the superuser: the program then runs as nobody.
TEST_F(ProgramTest, AReadOnlySettingsFolderStillStartsAndLogsWhatItCannotSave)
{
    const std::vector<std::string> launcher =
        geteuid() == 0 ? RunAsNobody() : std::vector<std::string>();
    const fs::path config = SettingsFolder() / "config.cfg";
    std::ofstream(config) << "sfx_volume = 0.5\r\n";
    testsupport::ScopedEnvironment leakOptions("LSAN_OPTIONS", LeakOptionsReadableIn(Root()));
    fs::permissions(SettingsFolder(), fs::perms::owner_read | fs::perms::owner_exec |
                                          fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);

    const auto program = Start("offscreen", {}, launcher);
    ASSERT_TRUE(program->Started());
    ASSERT_TRUE(WaitForLine(*program, mainMenuLine));
    ASSERT_TRUE(program->Running());
    program->Terminate();
    EXPECT_EQ(program->WaitForExit(30s), std::optional<int>(0));

    const std::vector<std::string> lines = Lines(ReadFile(Log()));
    const std::string failedSave = "Can't save " + config.string() + ": Permission denied";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), failedSave), 1);
    EXPECT_EQ(ReadFile(config), "sfx_volume = 0.5\r\n");
    // The lock went to the runtime folder given, removed with the test's folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(Runtime()), fs::directory_iterator()), 1);
}

TEST_F(ProgramTest, WithoutAWindowEndsWithAnError)
{
    const auto program = Start("nonexistent");
    ASSERT_TRUE(program->Started());
    const std::optional<int> exitCode = program->WaitForExit(startupTimeout);
    ASSERT_TRUE(exitCode.has_value());
    EXPECT_NE(*exitCode, 0);
    EXPECT_TRUE(HasLine(Log(), "Can't create window"));
}

} // namespace
