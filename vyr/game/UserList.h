#pragma once

#include "vyr/core/ObserverList.h"
#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "vyr/game/User.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

// The process-wide list of player profiles and the selected one (the current
// player), kept in the file "users.dat" by a change stamp: every change raises
// the stamp and brings the file up to date at once, and a file whose stamp is
// newer than the list's is read in. Changing a profile's options alone raises
// nothing; Save does.
//
// A damaged file is never written over: its complete profiles are read, the
// damage is logged, and the next write first moves the file aside to
// "<path>.damaged", or "<path>.damaged.1", ".2"... when that name is taken, so
// no damaged copy is ever replaced.
class UserList : public core::Singleton<UserList>
{
public:
    // Synchronises with the file.
    UserList();
    // Brings the file up to date.
    ~UserList();

    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Where the list keeps its profiles; "users.dat" in the working folder
    // when nothing was set before the list was made.
    static void SetPath(const std::string& path);

    // Registers the functors "add_user", "del_user" and "sel_user", which act
    // on the name in the context value "$".
    static void RegisterFunctors();

    // Empty when no profile is selected.
    core::ptr<User> GetSelectedUser() const { return m_selectedUser; }
    // The first profile of that name, compared byte for byte; empty for none.
    core::ptr<User> FindUser(const std::string& name) const;
    std::vector<std::string> GetNames() const;

    // Appends and selects the profile; nothing when its name is taken.
    void AddUser(const core::ptr<User>& user);
    // Removes the first profile of that name; when it was the selected one,
    // the first remaining profile is selected.
    void DeleteUser(const std::string& name);
    // Selects the last profile of that name; the selection stays when none has
    // it. Saves, unless the selected profile already has the name.
    void SelectUser(const std::string& name);

    // Raises the stamp and synchronises: the way to store changed options.
    void Save();

    // Tells the observers and then writes the file when its stamp is older
    // than the list's, or reads it when newer; equal stamps do nothing.
    void Sync();
    // Replaces the profiles by the file's and selects its selected name.
    void Read();
    void Write();
    // The file's first 32-bit number; 0 when it cannot be opened.
    std::uint32_t ReadStamp() const;

    // Told before the list is read or written by Sync.
    core::ObserverList& GetObservers() { return m_observers; }

private:
    void ChangeAndSync();
    bool MoveDamagedFileAside();

    core::ObserverList m_observers;
    std::uint32_t m_stamp = 0;
    std::vector<core::ptr<User>> m_users;
    core::ptr<User> m_selectedUser;
    bool m_fileDamaged = false;
    bool m_reading = false;

    static inline std::string s_path;
};

} // namespace game
