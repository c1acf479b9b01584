#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/game/User.h"
#include "vyr/io/IStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

// The content of the profile file "users.dat", little-endian: the change
// stamp, the profile count, the profiles (see User::Read), then the selected
// profile's name, absent when there is no profile.
struct UserFile
{
    // Never trusts the data: a count or length larger than what is left of
    // the stream stops the reading with `complete` false, keeping the
    // profiles read in full before the damage.
    static UserFile Read(const core::ptr<io::IStream>& stream);
    void Write(const core::ptr<io::IStream>& stream) const;

    std::uint32_t stamp = 0;
    std::vector<core::ptr<User>> users;
    std::string selectedName;
    bool complete = true;
};

} // namespace game
