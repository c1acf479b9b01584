#include "vyr/game/UserList.h"
#include "vyr/script/GlobalFunctions.h"
#include "vyr/script/RubyArguments.h"

namespace script
{
namespace
{

game::UserList* Users()
{
    return game::UserList::Instance();
}

// user_add(name): adds a profile of that name unless one exists, then
// selects it.
VALUE AddUser(VALUE, VALUE name)
{
    CheckText(name);
    return Guarded([name] { Users()->AddUser(core::ptr<game::User>(new game::User(Text(name)))); });
}

// user_exists?(name): compared byte for byte.
VALUE UserExists(VALUE, VALUE name)
{
    CheckText(name);
    return Guarded(
        [name]
        {
            const std::string wanted = Text(name);
            for (const std::string& known : Users()->GetNames())
            {
                if (known == wanted)
                {
                    return Qtrue;
                }
            }
            return Qfalse;
        });
}

VALUE DeleteUser(VALUE, VALUE name)
{
    CheckText(name);
    return Guarded([name] { Users()->DeleteUser(Text(name)); });
}

// user_select(name): nil selects nothing.
VALUE SelectUser(VALUE, VALUE name)
{
    if (NIL_P(name))
    {
        return Qnil;
    }
    CheckText(name);
    return Guarded([name] { Users()->SelectUser(Text(name)); });
}

VALUE UserListEmpty(VALUE)
{
    return Guarded([] { return NewFlag(Users()->GetNames().empty()); });
}

VALUE UserListSize(VALUE)
{
    return Guarded([] { return LONG2NUM(static_cast<long>(Users()->GetNames().size())); });
}

// userlist_selected(): the selected profile's name, or nil.
VALUE SelectedUser(VALUE)
{
    return Guarded(
        []
        {
            const core::ptr<game::User> user = Users()->GetSelectedUser();
            return user ? NewText(user->GetName()) : Qnil;
        });
}

// seluser_set_option(name, text): stored in the selected profile, which is
// then saved; nothing without a selected profile.
VALUE SetUserOption(VALUE, VALUE name, VALUE value)
{
    CheckText(name);
    CheckText(value);
    return Guarded(
        [name, value]
        {
            const core::ptr<game::User> user = Users()->GetSelectedUser();
            if (user)
            {
                user->Set(Text(name), Value(Text(value)));
                Users()->Save();
            }
        });
}

// seluser_get_option(name): the option's text; empty when absent or when no
// profile is selected.
VALUE GetUserOption(VALUE, VALUE name)
{
    CheckText(name);
    return Guarded(
        [name]
        {
            const core::ptr<game::User> user = Users()->GetSelectedUser();
            return NewText(user ? user->Get(Text(name)).ToString() : std::string());
        });
}

} // namespace

void DefinePlayerFunctions()
{
    rb_define_global_function("user_add", AddUser, 1);
    rb_define_global_function("user_exists?", UserExists, 1);
    rb_define_global_function("user_delete", DeleteUser, 1);
    rb_define_global_function("user_select", SelectUser, 1);
    rb_define_global_function("userlist_empty", UserListEmpty, 0);
    rb_define_global_function("userlist_size", UserListSize, 0);
    rb_define_global_function("userlist_selected", SelectedUser, 0);
    rb_define_global_function("seluser_set_option", SetUserOption, 2);
    rb_define_global_function("seluser_get_option", GetUserOption, 1);
}

} // namespace script
