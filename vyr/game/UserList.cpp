/*
 * Keeps the player profiles and the selected one in step with the profile file through a change
 * stamp. Every change raises m_stamp and calls Sync, which compares m_stamp with the stamp at the
 * start of the file. Equal stamps need nothing; a lower file stamp means the list is newer and is
 * written, and a higher one means the file is newer and is read. Writes go through a memory buffer
 * and io::ReplaceFile, and a file read only in part is first renamed aside. Both construction and
 * destruction sync.
 */
#include "vyr/game/UserList.h"

#include "vyr/core/FunctorRegistry.h"
#include "vyr/core/Log.h"
#include "vyr/game/UserFile.h"
#include "vyr/game/UserFunctors.h"
#include "vyr/io/BufferStream.h"
#include "vyr/io/File.h"
#include "vyr/io/ReplaceFile.h"
#include "vyr/io/StreamFunctions.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace game
{
namespace
{

template <class T> core::Functor* NewFunctor(const std::string&)
{
    return new T();
}

// "<path>.damaged", else the first free "<path>.damaged.N"; empty when none is.
std::string FreeDamagedName(const std::string& path)
{
    const std::string base = path + ".damaged";
    // Up to 10000 names are tried. An error while checking a name counts as taken, so a folder
    // that cannot be checked gives an empty result.
    for (int n = 0; n < 10000; ++n)
    {
        std::string name = n == 0 ? base : base + "." + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(name, error) && !error)
        {
            return name;
        }
    }
    return {};
}

} // namespace

UserList::UserList()
{
    // The path is read on first construction, so SetPath affects the initial load only when called
    // before that; afterwards it changes the file used by the next Sync.
    if (s_path.empty())
    {
        s_path = "users.dat";
    }
    Sync();
}

UserList::~UserList()
{
    // A final sync writes the list when its stamp differs from the file's and is the higher one.
    Sync();
}

void UserList::SetPath(const std::string& path)
{
    s_path = path;
}

void UserList::RegisterFunctors()
{
    core::FunctorRegistry* registry = core::FunctorRegistry::Instance();
    registry->RegisterCreator("add_user", &NewFunctor<AddUserFunctor>);
    registry->RegisterCreator("del_user", &NewFunctor<DeleteUserFunctor>);
    registry->RegisterCreator("sel_user", &NewFunctor<SelectUserFunctor>);
}

core::ptr<User> UserList::FindUser(const std::string& name) const
{
    const auto found =
        std::find_if(m_users.begin(), m_users.end(),
                     [&](const core::ptr<User>& user) { return user->GetName() == name; });
    return found != m_users.end() ? *found : core::ptr<User>();
}

std::vector<std::string> UserList::GetNames() const
{
    std::vector<std::string> names;
    names.reserve(m_users.size());
    for (const core::ptr<User>& user : m_users)
    {
        names.push_back(user->GetName());
    }
    return names;
}

void UserList::AddUser(const core::ptr<User>& user)
{
    // A null user and a duplicate name are both ignored; names are compared exactly.
    if (!user || FindUser(user->GetName()))
    {
        return;
    }
    m_users.push_back(user);
    // Selecting the new profile already raises the stamp and syncs; ChangeAndSync then raises it
    // once more.
    SelectUser(user->GetName());
    ChangeAndSync();
}

void UserList::DeleteUser(const std::string& name)
{
    const core::ptr<User> found = FindUser(name);
    if (found)
    {
        const bool wasSelected = m_selectedUser && m_selectedUser->GetName() == name;
        // `found` came from m_users, so this find cannot miss.
        m_users.erase(std::find(m_users.begin(), m_users.end(), found));
        if (wasSelected)
        {
            // Deleting the selected profile selects the first remaining one, or none when the list
            // is empty.
            m_selectedUser = m_users.empty() ? core::ptr<User>() : m_users.front();
        }
    }
    // The stamp is raised even when no profile had that name.
    ChangeAndSync();
}

void UserList::SelectUser(const std::string& name)
{
    if (m_selectedUser && m_selectedUser->GetName() == name)
    {
        return;
    }
    // An unknown name keeps the current selection but still raises the stamp and syncs.
    for (const core::ptr<User>& user : m_users)
    {
        if (user->GetName() == name)
        {
            m_selectedUser = user;
        }
    }
    ChangeAndSync();
}

void UserList::Save()
{
    ChangeAndSync();
}

// The stamp skips 0 when it wraps: a file of stamp 0 is never read.
void UserList::ChangeAndSync()
{
    // For example, 4294967295 is followed by 1.
    m_stamp = m_stamp == UINT32_MAX ? 1 : m_stamp + 1;
    Sync();
}

void UserList::Sync()
{
    const std::uint32_t fileStamp = ReadStamp();
    if (fileStamp == m_stamp)
    {
        return;
    }
    // Observers are notified whenever the stamps differ, before either the write or the read.
    m_observers.NotifyAll();
    // m_reading forces a write during Read. If a file stamped 4294967295 is read, the stamp wraps
    // to 1; without the flag the list would read the file again instead of writing it.
    if (fileStamp < m_stamp || m_reading)
    {
        Write();
    }
    else
    {
        Read();
    }
}

void UserList::Read()
{
    const core::ptr<io::IStream> stream(new io::File(s_path, io::MODE_READ));
    if (!stream->IsOpen())
    {
        return;
    }
    const UserFile file = UserFile::Read(stream);
    // Remembered so that the next Write first moves the damaged file aside.
    m_fileDamaged = !file.complete;
    if (m_fileDamaged)
    {
        core::Log::Instance()->Printf("Damaged users file: %s : %zu profiles read", s_path.c_str(),
                                      file.users.size());
    }
    m_stamp = file.stamp;
    m_users = file.users;
    // Cleared so that SelectUser cannot return early. It then always searches the new list and
    // syncs, which produces the write.
    m_selectedUser.Reset();
    // The file just read is written again at once, with the next stamp.
    m_reading = true;
    SelectUser(file.selectedName);
    m_reading = false;
}

void UserList::Write()
{
    // If a damaged file cannot be moved aside, nothing is written and the file stays as it is;
    // m_fileDamaged stays set, so the next write tries again.
    if (m_fileDamaged && !MoveDamagedFileAside())
    {
        return;
    }
    UserFile file;
    file.stamp = m_stamp;
    file.users = m_users;
    if (m_selectedUser)
    {
        file.selectedName = m_selectedUser->GetName();
    }
    else if (!m_users.empty())
    {
        // Without a selection, the first profile is stored as the selected one.
        file.selectedName = m_users.front()->GetName();
    }
    const core::ptr<io::BufferStream> bytes(new io::BufferStream());
    file.Write(bytes);
    io::ReplaceFile(s_path, bytes->Bytes());
}

// Keeps what the damaged file holds beyond the part that could be read, under
// a name no earlier damaged copy has taken.
bool UserList::MoveDamagedFileAside()
{
    const std::string kept = FreeDamagedName(s_path);
    if (kept.empty() || std::rename(s_path.c_str(), kept.c_str()) != 0)
    {
        return false;
    }
    core::Log::Instance()->Printf("Damaged users file kept as %s", kept.c_str());
    m_fileDamaged = false;
    return true;
}

std::uint32_t UserList::ReadStamp() const
{
    const core::ptr<io::IStream> stream(new io::File(s_path, io::MODE_READ));
    // A file that is missing or cannot be opened counts as stamp 0.
    return stream->IsOpen() ? static_cast<std::uint32_t>(io::ReadInt32(stream)) : 0;
}

} // namespace game
