/*
 * Each functor reads a name from the context value "$" and passes it to the UserList singleton to
 * add, delete or select that profile.
 */
#include "vyr/game/UserFunctors.h"

#include "vyr/core/Context.h"
#include "vyr/game/UserList.h"

namespace game
{
namespace
{

std::string NameFromContext()
{
    return core::Context::Instance()->Get("$").ToString();
}

} // namespace

void AddUserFunctor::Call()
{
    const std::string name = NameFromContext();
    if (!name.empty())
    {
        // A new profile starts with no options, and AddUser ignores a name that is already
        // present.
        UserList::Instance()->AddUser(core::ptr<User>(new User(name)));
    }
}

void DeleteUserFunctor::Call()
{
    const std::string name = NameFromContext();
    if (!name.empty())
    {
        UserList::Instance()->DeleteUser(name);
    }
}

void SelectUserFunctor::Call()
{
    const std::string name = NameFromContext();
    if (!name.empty())
    {
        UserList::Instance()->SelectUser(name);
    }
}

} // namespace game
