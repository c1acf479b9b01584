#include "port/win32/WindowClass.h"

#include "port/win32/Folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace port::win32
{
namespace
{

// The registrations this process holds.
std::vector<WindowClass*> s_registrations;

std::string InstanceFolder(const std::string& name)
{
    const std::string folder = GetPreferenceFolder(name);
    if (!folder.empty())
    {
        return folder;
    }
    const std::string fallback = "./" + name + "/";
    CreateDirectory(fallback);
    return fallback;
}

std::string LockPath(const std::string& folder)
{
    return folder + "instance.lock";
}

std::string ChannelPath(const std::string& folder)
{
    return folder + "instance.socket";
}

bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
    {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A datagram socket bound to path, or -1. A socket file left by a copy that
// ended abruptly is replaced: whoever holds the lock owns the path.
int OpenChannel(const std::string& path)
{
    sockaddr_un address;
    if (!MakeAddress(path, address))
    {
        return -1;
    }
    const int channel = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (channel < 0)
    {
        return -1;
    }
    unlink(path.c_str());
    if (bind(channel, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(channel);
        return -1;
    }
    return channel;
}

bool IsShowCommand(std::uint8_t code)
{
    return code == static_cast<std::uint8_t>(ShowCommand::Minimized) ||
           code == static_cast<std::uint8_t>(ShowCommand::Show) ||
           code == static_cast<std::uint8_t>(ShowCommand::Restore);
}

} // namespace

WindowClass::WindowClass(std::string name, int lock, int channel, std::string channelPath)
    : m_name(std::move(name)), m_lock(lock), m_channel(channel),
      m_channelPath(std::move(channelPath))
{
    s_registrations.push_back(this);
}

WindowClass::~WindowClass()
{
    s_registrations.erase(std::remove(s_registrations.begin(), s_registrations.end(), this),
                          s_registrations.end());
    if (m_channel >= 0)
    {
        close(m_channel);
        unlink(m_channelPath.c_str());
    }
    close(m_lock);
}

std::shared_ptr<WindowClass> RegisterClass(const std::string& name)
{
    for (WindowClass* registration : s_registrations)
    {
        if (registration->m_name == name)
        {
            return registration->shared_from_this();
        }
    }
    const std::string folder = InstanceFolder(name);
    const int lock = open(LockPath(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
    {
        return nullptr;
    }
    if (flock(lock, LOCK_EX | LOCK_NB) != 0)
    {
        close(lock);
        return nullptr;
    }
    const std::string channelPath = ChannelPath(folder);
    const int channel = OpenChannel(channelPath);
    return std::shared_ptr<WindowClass>(new WindowClass(name, lock, channel, channelPath));
}

std::optional<ForeignWindow> FindWindow(const std::string& className)
{
    const std::string folder = InstanceFolder(className);
    const int lock = open(LockPath(folder).c_str(), O_RDONLY | O_CLOEXEC);
    if (lock < 0)
    {
        return std::nullopt;
    }
    const bool held = flock(lock, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(lock);
    if (!held)
    {
        return std::nullopt;
    }
    return ForeignWindow{ChannelPath(folder)};
}

void ShowWindowAsync(const ForeignWindow& window, ShowCommand command)
{
    sockaddr_un address;
    if (!MakeAddress(window.channelPath, address))
    {
        return;
    }
    const int channel = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (channel < 0)
    {
        return;
    }
    const auto code = static_cast<std::uint8_t>(command);
    sendto(channel, &code, 1, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&address),
           sizeof(address));
    close(channel);
}

std::optional<ShowCommand> ReceiveShowRequest()
{
    for (const WindowClass* registration : s_registrations)
    {
        std::uint8_t request[16];
        ssize_t length = 0;
        while ((length = recv(registration->m_channel, request, sizeof(request), MSG_DONTWAIT)) >=
               0)
        {
            if (length == 1 && IsShowCommand(request[0]))
            {
                return static_cast<ShowCommand>(request[0]);
            }
        }
    }
    return std::nullopt;
}

} // namespace port::win32
