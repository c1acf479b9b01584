#include "vyr/game/UserList.h"

namespace game
{

void UserList::SetPath(const std::string& path)
{
    s_path = path;
}

} // namespace game
