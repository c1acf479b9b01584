/*
 * Tests `port::win32::WindowManagerOffersFullscreen` against a private Xvfb server that is started
 * once for the whole suite and has no window manager. Before each test the fixture clears the
 * root's `_NET_SUPPORTING_WM_CHECK` and advertises fullscreen in `_NET_SUPPORTED`, so the outcome
 * depends only on the check window that `LeaveManager` sets up. The parameterised test first
 * expects a live manager to count and then expects each stale check window to be rejected. The
 * other test checks that the program's own X error handler is still installed after the function
 * reads a destroyed window.
 */
#include "port/win32/WindowManager.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// After the test framework: Xlib defines Bool as a macro.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace
{

// A virtual X server of the test's own, without a window manager: the test
// writes on its root window what a manager would.
class XServer
{
public:
    XServer()
    {
        int output[2];
        if (pipe(output) != 0)
        {
            return;
        }
        // The write end of the pipe has no close-on-exec flag, so Xvfb inherits it under this
        // number and `-displayfd` writes the chosen display number to it.
        const std::string displayFd = std::to_string(output[1]);
        const char* arguments[] = {"Xvfb",      "-displayfd", displayFd.c_str(),
                                   "-screen",   "0",          "640x480x24",
                                   "-nolisten", "tcp",        nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child closes its copy of the read end, so the parent's read end is the only reader
        // left.
        posix_spawn_file_actions_addclose(&actions, output[0]);
        // Xvfb's diagnostics go to /dev/null so they do not mix with the test output.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(arguments),
                         environ) != 0)
        {
            // A failed spawn leaves no child to signal or wait for in the destructor.
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write end, so if Xvfb exits without writing, `read` returns 0 and
        // `ReadLine` gives an empty string instead of blocking.
        close(output[1]);
        const std::string number = ReadLine(output[0]);
        close(output[0]);
        // An empty number means the server never reported a display, so `m_display` stays null and
        // every test skips.
        if (!number.empty())
        {
            m_display = XOpenDisplay((":" + number).c_str());
        }
    }

    ~XServer()
    {
        if (m_display)
        {
            XCloseDisplay(m_display);
        }
        if (m_pid > 0)
        {
            // The server is stopped with SIGTERM and then reaped, so no zombie process outlives
            // the suite.
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Null when the server could not be started.
    Display* GetDisplay() const { return m_display; }

private:
    // The server writes its display number once it accepts clients.
    static std::string ReadLine(int fd)
    {
        std::string line;
        char character = 0;
        pollfd ready{fd, POLLIN, 0};
        // Each character gets its own 30-second wait. A timeout, an end of file or a newline ends
        // the line, so a hung or crashed server gives whatever was read so far.
        while (poll(&ready, 1, 30000) == 1 && read(fd, &character, 1) == 1 && character != '\n')
        {
            line += character;
        }
        return line;
    }

    pid_t m_pid = -1;
    Display* m_display = nullptr;
};

// What a window manager leaves on the server for its check window.
enum class CheckWindow
{
    // The check window names itself, which is what a running manager leaves.
    NamesItself,
    // The root still names a check window that no longer exists.
    Destroyed,
    // The check window exists but carries no `_NET_SUPPORTING_WM_CHECK` of its own.
    WithoutItsOwnName,
    // The check window names a different window instead of itself.
    NamesAnother,
};

struct StaleManager
{
    const char* name;
    CheckWindow check;
};

// Lets googletest print a parameter by its name in failure messages.
void PrintTo(const StaleManager& manager, std::ostream* stream)
{
    *stream << manager.name;
}

class WindowManager : public testing::Test
{
protected:
    // One server serves every test in the suite. Each test resets the root properties in `SetUp`
    // instead of starting a new server.
    static void SetUpTestSuite() { s_server = new XServer(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        display = s_server->GetDisplay();
        if (!display)
        {
            GTEST_SKIP() << "no virtual X server (Xvfb) to run on";
        }
        root = DefaultRootWindow(display);
        // Deleting the check property means no manager from an earlier test is left behind.
        XDeleteProperty(display, root, AtomNamed("_NET_SUPPORTING_WM_CHECK"));
        const unsigned long supported[] = {AtomNamed("_NET_WM_STATE"),
                                           AtomNamed("_NET_WM_STATE_FULLSCREEN")};
        // `_NET_SUPPORTED` lists the state and fullscreen atoms, so the only thing a test changes
        // is the check window. Format 32 data is passed to Xlib as an array of `long`.
        SetProperty(root, "_NET_SUPPORTED", XA_ATOM, supported, 2);
    }

    void TearDown() override
    {
        if (display)
        {
            for (const Window window : m_windows)
            {
                XDestroyWindow(display, window);
            }
            // Syncing makes the destructions reach the server before the next test inspects the
            // root.
            XSync(display, False);
        }
    }

    Atom AtomNamed(const char* name) const { return XInternAtom(display, name, False); }

    void SetProperty(Window window, const char* name, unsigned long type,
                     const unsigned long* values, int count) const
    {
        XChangeProperty(display, window, AtomNamed(name), type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values), count);
    }

    void NameCheckWindow(Window on, Window named) const
    {
        const unsigned long value = named;
        SetProperty(on, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &value, 1);
    }

    Window MakeWindow()
    {
        const Window window = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
        m_windows.push_back(window);
        return window;
    }

    void Destroy(Window window)
    {
        XDestroyWindow(display, window);
        // The window is removed from the list so `TearDown` does not destroy it a second time.
        std::erase(m_windows, window);
    }

    // The root names a check window left as described.
    void LeaveManager(CheckWindow state)
    {
        const Window check = MakeWindow();
        // `PropModeReplace` overwrites any check window named earlier, so a second call replaces
        // the first manager.
        NameCheckWindow(root, check);
        switch (state)
        {
        case CheckWindow::NamesItself:
            NameCheckWindow(check, check);
            break;
        case CheckWindow::Destroyed:
            NameCheckWindow(check, check);
            Destroy(check);
            break;
        case CheckWindow::WithoutItsOwnName:
            break;
        case CheckWindow::NamesAnother:
            // The check window names a freshly made second window, which also exists.
            NameCheckWindow(check, MakeWindow());
            break;
        }
        // Syncing makes the properties and destruction take effect on the server, and delivers any
        // errors, before the function under test reads them.
        XSync(display, False);
    }

    Display* display = nullptr;
    Window root = 0;

private:
    static inline XServer* s_server = nullptr;
    std::vector<Window> m_windows;
};

class StaleWindowManager : public WindowManager, public testing::WithParamInterface<StaleManager>
{
};

TEST_P(StaleWindowManager, OffersNoFullScreen)
{
    LeaveManager(CheckWindow::NamesItself);
    // The function must first accept a live manager, so a later false result comes from the stale
    // state and not from a broken setup.
    EXPECT_TRUE(port::win32::WindowManagerOffersFullscreen(display)) << "a live manager";

    // This call replaces the root's check window with one left in the parameter's stale state.
    LeaveManager(GetParam().check);
    EXPECT_FALSE(port::win32::WindowManagerOffersFullscreen(display));
}

int s_errors = 0;

// Counts every X error that reaches the program's handler.
int CountError(Display*, XErrorEvent*)
{
    ++s_errors;
    return 0;
}

TEST_F(WindowManager, TheProgramsOwnErrorHandlerIsBackAfterReadingAWindowThatIsGone)
{
    const XErrorHandler previous = XSetErrorHandler(&CountError);
    s_errors = 0;
    LeaveManager(CheckWindow::Destroyed);
    // Reading the destroyed check window makes an X error inside the function.
    port::win32::WindowManagerOffersFullscreen(display);
    const Window gone = MakeWindow();
    Destroy(gone);
    // Mapping a destroyed window makes one error after the function returns, which the program's
    // handler must receive.
    XMapWindow(display, gone);
    XSync(display, False);
    // `XSetErrorHandler` returns the handler it replaces, so getting `CountError` back proves it
    // was active again. This call also restores the original handler.
    EXPECT_EQ(XSetErrorHandler(previous), &CountError);
    // The count of 1 means only the mapping error reached the handler. For example, 2 would mean
    // the error from the function's read leaked through as well.
    EXPECT_EQ(s_errors, 1);
}

// The third argument names each instance after its parameter's name, such as
// `CheckWindows/StaleWindowManager.OffersNoFullScreen/Destroyed`.
INSTANTIATE_TEST_SUITE_P(CheckWindows, StaleWindowManager,
                         testing::Values(StaleManager{"Destroyed", CheckWindow::Destroyed},
                                         StaleManager{"WithoutItsOwnName",
                                                      CheckWindow::WithoutItsOwnName},
                                         StaleManager{"NamesAnother", CheckWindow::NamesAnother}),
                         [](const testing::TestParamInfo<StaleManager>& info)
                         { return info.param.name; });

} // namespace
