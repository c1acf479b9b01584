/*
 * Tests the single-instance mechanism. RegisterClass claims a name, tied to a socket file in the
 * user's data folder; FindWindow locates whoever holds it, and ShowWindowAsync sends a show
 * command that the holder receives as a ShowWindow message from PeekMessage. Other running copies
 * are played by a helper program spawned with pipes on its standard input and output, which prints
 * lines such as "ready", "show 2" and "quit". Each test points XDG_DATA_HOME at a fresh temporary
 * folder, so claims and socket files never carry over between tests.
 */
#include "port/win32/WindowClass.h"

#include "port/win32/Messages.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn passes this environment, so the helper inherits the fixture's XDG_DATA_HOME and
// looks in the same folder.
extern char** environ;

namespace
{

using port::win32::MessageType;
using port::win32::ShowCommand;
using testsupport::ScopedEnvironment;
using testsupport::TempFolder;

const std::string kClassName = "VelmoraInstanceTest";

// Every test works in a user data folder of its own.
class WindowClass : public ::testing::Test
{
protected:
    // The path where a registration's socket file is expected to sit.
    std::string ChannelPath() const { return m_data.Base() + kClassName + "/instance.socket"; }

    // Drains the whole queue into a list so a test can check both the count and the order of
    // messages.
    static std::vector<port::win32::Message> TakeMessages()
    {
        std::vector<port::win32::Message> messages;
        port::win32::Message message{MessageType::Quit};
        while (port::win32::PeekMessage(message))
        {
            messages.push_back(message);
        }
        return messages;
    }

private:
    TempFolder m_data;
    // m_data is declared first, so the folder exists before m_xdg reads its path; destruction runs
    // in reverse, restoring the variable before the folder is deleted.
    ScopedEnvironment m_xdg{"XDG_DATA_HOME", m_data.Path()};
};

// The helper program, its standard output read line by line; given a mode,
// it is passed on after the class name.
class Helper
{
public:
    explicit Helper(const char* mode = nullptr)
    {
        int output[2];
        int input[2];
        if (pipe(output) != 0 || pipe(input) != 0)
        {
            // If a pipe cannot be made, no process is started, and m_pid and the descriptors stay
            // -1.
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, standard output goes to the write end of one pipe and standard input comes
        // from the read end of the other, and the parent's ends are closed there.
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        // A null mode ends the argument list right after the class name, so the helper gets no
        // mode.
        const char* arguments[] = {WINDOW_CLASS_HELPER, kClassName.c_str(), mode, nullptr};
        if (posix_spawn(&m_pid, WINDOW_CLASS_HELPER, &actions, nullptr,
                        const_cast<char* const*>(arguments), environ) != 0)
        {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes the child's ends, so reads see end of file once the helper exits.
        close(output[1]);
        close(input[0]);
        m_output = output[0];
        m_input = input[1];
    }

    ~Helper()
    {
        // A helper still running is killed and reaped, so it never outlives the test.
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            Wait();
        }
        close(m_output);
        close(m_input);
    }

    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // The next line, or "" when none comes within a generous time.
    std::string ReadLine()
    {
        std::string line;
        char character = 0;
        // Polls in 100 ms steps up to a 20-second deadline and returns whatever part of a line it
        // has on timeout or end of file.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline)
        {
            pollfd ready{m_output, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0)
            {
                continue;
            }
            if (read(m_output, &character, 1) != 1)
            {
                break;
            }
            if (character == '\n')
            {
                return line;
            }
            line += character;
        }
        return line;
    }

    void WriteLine(const std::string& line)
    {
        const std::string text = line + "\n";
        ASSERT_EQ(write(m_input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void Signal(int signal) { kill(m_pid, signal); }

    // The wait status of the ended process.
    int Wait()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        // Clearing m_pid keeps the destructor from killing or waiting on a process already reaped.
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    int m_input = -1;
};

// Within one process, a second RegisterClass returns the same registration, the name stays found
// until every holder has released it, and the socket file is gone after the last one.
TEST_F(WindowClass, ANameHasOneRegistrationAtATime)
{
    EXPECT_FALSE(port::win32::FindWindow(kClassName).has_value());

    auto registration = port::win32::RegisterClass(kClassName);
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->GetName(), kClassName);
    auto again = port::win32::RegisterClass(kClassName);
    EXPECT_EQ(again, registration) << "this process holds the name already";
    EXPECT_TRUE(port::win32::FindWindow(kClassName).has_value());
    EXPECT_FALSE(port::win32::FindWindow("AnotherName").has_value());

    registration.reset();
    EXPECT_TRUE(port::win32::FindWindow(kClassName).has_value()) << "one holder is left";
    again.reset();
    EXPECT_FALSE(port::win32::FindWindow(kClassName).has_value());
    EXPECT_FALSE(std::filesystem::exists(ChannelPath()));
    EXPECT_NE(port::win32::RegisterClass(kClassName), nullptr);
}

TEST_F(WindowClass, ShowRequestsArriveAsMessagesAndStrayDataIsIgnored)
{
    const auto registration = port::win32::RegisterClass(kClassName);
    ASSERT_NE(registration, nullptr);
    const auto found = port::win32::FindWindow(kClassName);
    ASSERT_TRUE(found.has_value());

    // ShowWindow messages carry the command's number in wParam: 2 for Minimized and 9 for Restore.
    port::win32::ShowWindowAsync(*found, ShowCommand::Minimized);
    const int stray = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, ChannelPath().c_str(), sizeof(address.sun_path) - 1);
    // Stray datagrams of one byte, two bytes and none are sent between the genuine requests; only
    // the two requests are expected as messages.
    for (const std::string& data : {std::string("\x07"), std::string("\x09\x09"), std::string()})
    {
        sendto(stray, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&address),
               sizeof(address));
    }
    close(stray);
    port::win32::ShowWindowAsync(*found, ShowCommand::Restore);

    const std::vector<port::win32::Message> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].type, MessageType::ShowWindow);
    EXPECT_EQ(messages[0].wParam, 2u);
    EXPECT_EQ(messages[1].type, MessageType::ShowWindow);
    EXPECT_EQ(messages[1].wParam, 9u);
}

TEST_F(WindowClass, ASocketFileLeftBehindIsReplaced)
{
    // A plain file at the socket path stands where a crashed copy's socket would be, and
    // registration is expected to replace it.
    std::filesystem::create_directories(std::filesystem::path(ChannelPath()).parent_path());
    std::ofstream(ChannelPath()) << "left behind";

    const auto registration = port::win32::RegisterClass(kClassName);
    ASSERT_NE(registration, nullptr);
    port::win32::ShowWindowAsync(*port::win32::FindWindow(kClassName), ShowCommand::Restore);

    const std::vector<port::win32::Message> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].wParam, 9u);
}

TEST_F(WindowClass, ASecondProcessFindsTheRunningCopyAndAsksItToShowItsWindow)
{
    Helper running;
    ASSERT_EQ(running.ReadLine(), "ready");

    // While the helper holds the name, this process cannot register it but can find it and send
    // requests, which the helper prints as it receives them.
    EXPECT_EQ(port::win32::RegisterClass(kClassName), nullptr);
    const auto found = port::win32::FindWindow(kClassName);
    ASSERT_TRUE(found.has_value());
    port::win32::ShowWindowAsync(*found, ShowCommand::Minimized);
    port::win32::ShowWindowAsync(*found, ShowCommand::Restore);
    EXPECT_EQ(running.ReadLine(), "show 2");
    EXPECT_EQ(running.ReadLine(), "show 9");

    // SIGTERM is expected to end the helper through its normal exit path, with status 0 and the
    // name released.
    running.Signal(SIGTERM);
    EXPECT_EQ(running.ReadLine(), "quit");
    const int status = running.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(port::win32::FindWindow(kClassName).has_value());
}

// A copy claims its name as it starts and makes its window much later: a copy
// started in between finds it, and its requests wait for the message pump.
TEST_F(WindowClass, ACopyIsFoundFromItsClaimOnBeforeItHasAWindow)
{
    // In this mode the helper claims the name, prints "claimed" and waits for "go" on its input
    // before making its window.
    Helper starting("early");
    ASSERT_EQ(starting.ReadLine(), "claimed");

    EXPECT_EQ(port::win32::RegisterClass(kClassName), nullptr);
    const auto found = port::win32::FindWindow(kClassName);
    ASSERT_TRUE(found.has_value());
    port::win32::ShowWindowAsync(*found, ShowCommand::Minimized);
    port::win32::ShowWindowAsync(*found, ShowCommand::Restore);

    starting.WriteLine("go");
    EXPECT_EQ(starting.ReadLine(), "ready") << "the window takes the claimed registration";
    EXPECT_EQ(starting.ReadLine(), "show 2");
    EXPECT_EQ(starting.ReadLine(), "show 9");
}

TEST_F(WindowClass, ACopyThatWasKilledHoldsNothing)
{
    Helper running;
    ASSERT_EQ(running.ReadLine(), "ready");
    // SIGKILL allows no cleanup at all, yet the name must still be free, so this check cannot rely
    // on the helper removing its socket file.
    running.Signal(SIGKILL);
    running.Wait();

    EXPECT_FALSE(port::win32::FindWindow(kClassName).has_value());
    EXPECT_NE(port::win32::RegisterClass(kClassName), nullptr);
}

TEST_F(WindowClass, SigintEndsTheRunningCopyNormally)
{
    Helper running;
    ASSERT_EQ(running.ReadLine(), "ready");
    // SIGINT is expected to end the helper the same way SIGTERM does, printing "quit" and exiting
    // with 0.
    running.Signal(SIGINT);
    EXPECT_EQ(running.ReadLine(), "quit");
    const int status = running.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
