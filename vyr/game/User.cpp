/*
 * Reads and writes one profile record: the name followed by the options.
 */
#include "vyr/game/User.h"

#include "vyr/io/StreamFunctions.h"

namespace game
{
namespace
{

// The smallest stored option: two empty texts.
constexpr std::uint32_t minimumOptionBytes = 8;

} // namespace

User::User(const std::string& name) : m_name(name) {}

bool User::Read(const core::ptr<io::IStream>& stream)
{
    // The options are cleared before reading, so a failed read keeps only the options read before
    // the failure.
    static_cast<core::Options&>(*this) = core::Options();
    std::int32_t count = 0;
    // Every option takes at least 8 bytes. A count above bytes left divided by 8, such as
    // 2000000000 on a short stream, therefore fails at once instead of looping.
    if (!io::ReadString(stream, m_name) || !io::ReadInt32(stream, count) || count < 0 ||
        static_cast<std::uint32_t>(count) > io::BytesLeft(stream) / minimumOptionBytes)
    {
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i)
    {
        std::string key;
        std::string value;
        if (!io::ReadString(stream, key) || !io::ReadString(stream, value))
        {
            return false;
        }
        Set(key, Value(value));
    }
    return true;
}

void User::Write(const core::ptr<io::IStream>& stream) const
{
    io::WriteString(stream, m_name);
    core::Options::Write(stream);
}

} // namespace game
