#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/io/Options.h"
#include "vyr/math/Point.h"
#include "zk/levels/Bonus.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class TiXmlElement;

// Gives a level read without a uid one of its own: the level set does.
class UidSource
{
public:
    virtual std::uint32_t NextUid() = 0;

protected:
    ~UidSource() = default;
};

// One level: its options ("time_limit", "colors", "map", ...) are the bag it
// is, its bonuses give the weights of the ball kinds.
class Level : public core::Options
{
public:
    Level() = default;
    virtual ~Level() = default;

    // Reads a "level" (or "episode") element. With a set, a level without a
    // uid takes the set's next one; without, it keeps 0.
    void FromXml(const TiXmlElement* element, UidSource* set);

    // The level as "level" element text with its options and bonuses.
    std::string ToXml() const;

    // The named bonus; "unknown", 0, 0 when the level has none of that name.
    Bonus GetBonus(const std::string& name) const;
    void SetBonus(const std::string& name, const Bonus& bonus);

    // The index in the level set's flat list after loading.
    std::int32_t GetId() const { return m_id; }
    void SetId(std::int32_t id) { m_id = id; }
    std::uint32_t GetUid() const { return m_uid; }
    std::uint32_t GetRevision() const { return m_revision; }
    const std::string& GetName() const { return m_name; }
    // The four corners of the "map_tc" element.
    const std::array<math::Point, 4>& GetMapTc() const { return m_mapTc; }

private:
    std::int32_t m_id = -1;
    std::uint32_t m_uid = 0;
    std::uint32_t m_revision = 0;
    std::string m_name;
    std::array<math::Point, 4> m_mapTc{};
    std::map<std::string, Bonus> m_bonuses;
};

// An "episode" element's own record: read like a level, kept by its id.
class Episode : public Level
{
};
