/*
 * Lets one copy of the program per user folder own a name and hear from later copies.
 * RegisterClass takes an exclusive, non-blocking flock on a lock file in a per-user folder and
 * binds a datagram socket beside it; a second copy's RegisterClass fails while the first holds the
 * lock. FindWindow detects the held lock with a shared try-lock and returns the socket path, to
 * which ShowWindowAsync sends a one-byte ShowCommand. ReceiveShowRequest reads those bytes from
 * every registration in s_registrations, which also lets repeated registrations of one name share
 * a single object. The lock is released and the socket file removed when the last owner of a
 * registration drops it.
 */
#include "port/win32/WindowClass.h"

#include "port/win32/Folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

std::string UserFolder(const std::string& name)
{
    const std::string folder = GetPreferenceFolder(name);
    if (!folder.empty())
    {
        return folder;
    }
    // The fallback is relative to the working directory; whether it could be made is left to later
    // calls.
    const std::string fallback = "./" + name + "/";
    CreateDirectory(fallback);
    return fallback;
}

// FNV-1a, the same in every build.
std::uint64_t Hash(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char character : text)
    {
        // Exclusive-or before multiply is the 1a order; the start value and multiplier are the
        // 64-bit FNV constants.
        hash = (hash ^ static_cast<unsigned char>(character)) * 1099511628211ull;
    }
    return hash;
}

// A folder of this user's only, made when missing; "" when there is none.
std::string PrivateFolder(const std::string& path)
{
    // A failure here is ignored; the lstat check below decides.
    mkdir(path.c_str(), 0700);
    struct stat status
    {
    };
    // lstat does not follow a symlink, so a link here fails S_ISDIR; the folder must be this
    // user's with no group or other permission bits: mode 0700 passes, 0755 fails.
    const bool own = lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
                     status.st_uid == getuid() && (status.st_mode & 077) == 0;
    return own ? path + "/" : std::string();
}

// Where a name's lock and socket live: the user's folder for the program, or,
// when that folder cannot be written (a read-only folder or mount), a private
// folder in the runtime folder named after it, so each user folder still
// allows one copy. "" when neither can be had.
std::string InstanceFolder(const std::string& name)
{
    const std::string folder = UserFolder(name);
    if (access(folder.c_str(), W_OK) == 0)
    {
        return folder;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty XDG_RUNTIME_DIR counts as unset.
    const std::string base = runtime && *runtime ? runtime : "/tmp";
    char key[17];
    // Sixteen hex digits plus the terminator fill key exactly.
    std::snprintf(
        key, sizeof(key), "%016llx",
        static_cast<unsigned long long>(Hash(std::filesystem::absolute(folder).string())));
    // With uid 1000 and base /run/user/1000 this gives /run/user/1000/<name>-1000-<16 hex
    // digits>/.
    return PrivateFolder(base + "/" + name + "-" + std::to_string(getuid()) + "-" + key);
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
    // sun_path needs room for the terminator, so a path that would fill it is refused rather than
    // cut short.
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
    // Non-blocking, so reads in ReceiveShowRequest return at once when nothing waits.
    const int channel = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (channel < 0)
    {
        return -1;
    }
    // bind fails on an existing file; this runs only after the caller holds the lock.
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
    // Removed again in the destructor, so the list holds only live registrations.
    s_registrations.push_back(this);
}

WindowClass::~WindowClass()
{
    s_registrations.erase(std::remove(s_registrations.begin(), s_registrations.end(), this),
                          s_registrations.end());
    if (m_channel >= 0)
    {
        close(m_channel);
        // The socket file goes only when this registration opened the channel.
        unlink(m_channelPath.c_str());
    }
    if (m_lock >= 0)
    {
        // Closing the descriptor releases the flock, so FindWindow elsewhere no longer sees an
        // owner.
        close(m_lock);
    }
}

std::shared_ptr<WindowClass> RegisterClass(const std::string& name)
{
    for (WindowClass* registration : s_registrations)
    {
        if (registration->m_name == name)
        {
            // Each registration is owned by a shared_ptr from the moment it is made below, so a
            // second registration of a name shares the first.
            return registration->shared_from_this();
        }
    }
    const std::string folder = InstanceFolder(name);
    if (folder.empty())
    {
        // Nowhere to hold a lock: the program runs, unseen by other copies.
        return std::shared_ptr<WindowClass>(new WindowClass(name, -1, -1, ""));
    }
    const int lock = open(LockPath(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
    {
        return nullptr;
    }
    // With LOCK_NB a lock held by another copy makes this fail at once, and the null result tells
    // the caller another copy runs.
    if (flock(lock, LOCK_EX | LOCK_NB) != 0)
    {
        close(lock);
        return nullptr;
    }
    const std::string channelPath = ChannelPath(folder);
    // A channel that could not be opened still leaves a registration holding the lock.
    const int channel = OpenChannel(channelPath);
    return std::shared_ptr<WindowClass>(new WindowClass(name, lock, channel, channelPath));
}

std::optional<ForeignWindow> FindWindow(const std::string& className)
{
    const std::string folder = InstanceFolder(className);
    if (folder.empty())
    {
        return std::nullopt;
    }
    const int lock = open(LockPath(folder).c_str(), O_RDONLY | O_CLOEXEC);
    if (lock < 0)
    {
        return std::nullopt;
    }
    // A shared try-lock fails with EWOULDBLOCK only while another process holds the exclusive
    // lock; a successful try is released by the close.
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
    // Sent without waiting and without checking; with nobody bound to the path the byte is lost.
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
        // Reads each waiting datagram until recv reports none; longer ones are cut to 16 bytes and
        // so fail the length test, and later valid requests stay for the next call.
        while ((length = recv(registration->m_channel, request, sizeof(request), MSG_DONTWAIT)) >=
               0)
        {
            // Only a one-byte datagram carrying 2, 5 or 9 counts as a request.
            if (length == 1 && IsShowCommand(request[0]))
            {
                return static_cast<ShowCommand>(request[0]);
            }
        }
    }
    return std::nullopt;
}

} // namespace port::win32
