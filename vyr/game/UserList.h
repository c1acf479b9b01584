#pragma once

#include "vyr/core/Singleton.h"

#include <string>

namespace game
{

// The process-wide list of player profiles, kept in the file "users.dat".
class UserList : public core::Singleton<UserList>
{
public:
    // Where the list keeps its profiles; set at start-up, before the list is
    // first used.
    static void SetPath(const std::string& path);

private:
    static inline std::string s_path;
};

} // namespace game
