#pragma once

#include "port/win32/Window.h"

#include <memory>
#include <optional>
#include <string>

namespace port::win32
{

// The registration of a window class name. It holds a per-user lock on the
// name (a file in the user's folder of that name, or, when that folder cannot
// be written, in a private runtime folder named after it) and a local socket
// through which other processes ask for the window to be shown; both are
// released when the last holder lets the registration go. While one process
// holds a name, no other can register it, and every process finds it with
// FindWindow.
class WindowClass : public std::enable_shared_from_this<WindowClass>
{
public:
    ~WindowClass();

    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;

    const std::string& GetName() const { return m_name; }

private:
    friend std::shared_ptr<WindowClass> RegisterClass(const std::string& name);
    friend std::optional<ShowCommand> ReceiveShowRequest();

    WindowClass(std::string name, int lock, int channel, std::string channelPath);

    std::string m_name;
    int m_lock;
    int m_channel;
    std::string m_channelPath;
};

// This process's registration of the name: the one it holds already, if any,
// so that a program may claim its name at once when it starts and register it
// again when it makes its window. Null when another process holds the name or
// its lock cannot be made; without any folder for the lock the registration
// holds none and no other process finds it.
std::shared_ptr<WindowClass> RegisterClass(const std::string& name);

// The window of another registration, reached through its socket.
struct ForeignWindow
{
    std::string channelPath;
};

// The window registered under a class name, if any: found from the
// registration on, before the window itself is made. Needs nothing started,
// so it may run before anything else.
std::optional<ForeignWindow> FindWindow(const std::string& className);

// Asks the owner of the window to show it as told; the owner's message pump
// carries it out, once it runs. A window that has gone away is no error.
void ShowWindowAsync(const ForeignWindow& window, ShowCommand command);

// The next show request that reached a registration of this process; read by
// the message pump only.
std::optional<ShowCommand> ReceiveShowRequest();

} // namespace port::win32
