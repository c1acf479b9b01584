#pragma once

#include "port/win32/Window.h"

#include <memory>
#include <optional>
#include <string>

namespace port::win32
{

// The registration of a window class name. It holds a per-user lock on the
// name (a file in the user's folder of that name) and a local socket through
// which other processes ask for the window to be shown; both are released when
// the registration ends. While one process holds a name, no other can
// register it, and every process finds it with FindWindow.
class WindowClass
{
public:
    ~WindowClass();

    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;

    const std::string& GetName() const { return m_name; }

private:
    friend std::unique_ptr<WindowClass> RegisterClass(const std::string& name);

    WindowClass(std::string name, int lock, int channel, std::string channelPath);

    std::string m_name;
    int m_lock;
    int m_channel;
    std::string m_channelPath;
};

// Null when the name is held already (by this or another process) or its lock
// cannot be made.
std::unique_ptr<WindowClass> RegisterClass(const std::string& name);

// The window of another registration, reached through its socket.
struct ForeignWindow
{
    std::string channelPath;
};

// The window registered under a class name, if any. Needs nothing started,
// so it may run before anything else.
std::optional<ForeignWindow> FindWindow(const std::string& className);

// Asks the owner of the window to show it as told; the owner's message pump
// carries it out. A window that has gone away is no error.
void ShowWindowAsync(const ForeignWindow& window, ShowCommand command);

// The next show request that reached a registration of this process; read by
// the message pump only.
std::optional<ShowCommand> ReceiveShowRequest();

} // namespace port::win32
