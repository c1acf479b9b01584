/*
 * Reads and writes the whole profile file, handing each profile to User::Read or User::Write.
 */
#include "vyr/game/UserFile.h"

#include "vyr/io/StreamFunctions.h"

namespace game
{
namespace
{

// The smallest stored profile: an empty name and no options.
constexpr std::uint32_t minimumUserBytes = 8;

// Appends the profiles of the stream; false at the first damaged one.
bool ReadUsers(const core::ptr<io::IStream>& stream, std::vector<core::ptr<User>>& users)
{
    std::int32_t count = 0;
    // Each profile takes at least 8 bytes, so with 100 bytes left a count above 12 is rejected
    // before anything is allocated.
    if (!io::ReadInt32(stream, count) || count < 0 ||
        static_cast<std::uint32_t>(count) > io::BytesLeft(stream) / minimumUserBytes)
    {
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i)
    {
        const core::ptr<User> user(new User(std::string()));
        if (!user->Read(stream))
        {
            return false;
        }
        // A profile is kept only after it has been read in full.
        users.push_back(user);
    }
    return true;
}

} // namespace

UserFile UserFile::Read(const core::ptr<io::IStream>& stream)
{
    UserFile file;
    std::int32_t stamp = 0;
    // Short-circuit order matches Write: the stamp, then the profiles, then the selected name,
    // which is read only when there is a profile.
    file.complete = io::ReadInt32(stream, stamp) && ReadUsers(stream, file.users) &&
                    (file.users.empty() || io::ReadString(stream, file.selectedName));
    // The stamp is kept even when a later part of the file was damaged.
    file.stamp = static_cast<std::uint32_t>(stamp);
    return file;
}

void UserFile::Write(const core::ptr<io::IStream>& stream) const
{
    io::WriteInt32(stream, static_cast<std::int32_t>(stamp));
    io::WriteInt32(stream, static_cast<std::int32_t>(users.size()));
    for (const core::ptr<User>& user : users)
    {
        user->Write(stream);
    }
    if (!users.empty())
    {
        io::WriteString(stream, selectedName);
    }
}

} // namespace game
