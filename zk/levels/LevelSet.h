#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "vyr/io/IStream.h"
#include "zk/levels/Level.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

// The catalogue of every level of the game, read from a level-set file
// ("data/levels.xml", root element "levelset"). Levels are reached by their
// index in one flat list, episodes included where they stand.
class LevelSet final : public core::Singleton<LevelSet>, public UidSource
{
public:
    // Reads the file through the XML cache. A file that is missing, does not
    // parse or has no root "levelset" is logged and leaves the set as it was.
    void Load(const std::string& path);
    // The same from an open stream, parsed on its own; "last_uid" is not read.
    void LoadFile(const core::ptr<io::IStream>& stream);
    // Writes the levels as a level-set file; nothing when it cannot be opened.
    void Save(const std::string& path) const;

    // Empty past the end of the list.
    core::ptr<Level> GetLevel(std::uint32_t index) const;
    core::ptr<Level> GetNextLevel(std::uint32_t index) const;
    std::uint32_t GetLevelCount() const { return static_cast<std::uint32_t>(m_levels.size()); }

    // Swap a level with its neighbour and return its new index; at either end
    // nothing moves. Ids are kept.
    std::int32_t MoveLevelUp(std::int32_t index);
    std::uint32_t MoveLevelDown(std::uint32_t index);

    // Why the set holds no level, as "<file> : <reason>": the last read that
    // failed, or a file without levels; "no level set read" before any read.
    // Empty while it holds levels.
    std::string WhyEmpty() const;

    const std::string& GetName() const { return m_name; }
    std::uint32_t GetLastUid() const { return m_lastUid; }
    // Hands out the next unique level number.
    std::uint32_t NextUid() override { return ++m_lastUid; }
    const std::map<std::int32_t, core::ptr<Episode>>& GetEpisodes() const { return m_episodes; }

    // The whole text Save writes.
    std::string ToXml() const;

private:
    void Read(const TiXmlDocument& document, bool readLastUid);
    void Fail(const std::string& file, const std::string& reason);
    void ParseChildren(const TiXmlElement* parent);

    std::map<std::int32_t, core::ptr<Episode>> m_episodes;
    std::vector<core::ptr<Level>> m_levels;
    std::string m_name;
    // The reason WhyEmpty gives, from the last read.
    std::string m_problem = "no level set read";
    std::uint32_t m_lastUid = 1;
};
