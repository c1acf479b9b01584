#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"
#include "vyr/io/Options.h"

#include <string>

namespace game
{

// One player profile: a name and the options in which the game keeps the
// player's progress and belongings. Options read from a file are STRING
// values holding the text that was written.
class User : public core::Options
{
public:
    explicit User(const std::string& name);

    const std::string& GetName() const { return m_name; }

    // Replaces name and options by a stored record: the name, a 32-bit count
    // and that many key and value texts. False when the record is damaged (a
    // count or text length that does not fit what is left of the stream);
    // the options read before the damage are kept.
    bool Read(const core::ptr<io::IStream>& stream);
    // The same record, options in byte order of the key.
    void Write(const core::ptr<io::IStream>& stream) const;

private:
    std::string m_name;
};

} // namespace game
