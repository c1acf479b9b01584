/*
 * Loads the level set from a cached file or from a stream, keeping episodes in a map by id and
 * levels in one flat vector whose order gives each level its id. Both load paths go through Read,
 * which walks the tree with ParseChildren and records any reason for an empty result through Fail.
 * A level read without a uid takes one from NextUid, which advances m_lastUid, so "last_uid" has
 * to be read before the children. The set also saves its levels, serves them by index and reorders
 * them.
 */
#include "zk/levels/LevelSet.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/io/ReplaceFile.h"
#include "vyr/io/StreamFunctions.h"
#include "vyr/io/XmlCache.h"

#include <tinyxml.h>
#include <utility>

void LevelSet::Load(const std::string& path)
{
    core::Log::Instance()->Printf("LevelSet::Load %s", path.c_str());
    const core::ptr<TiXmlDocument> document = io::XmlCache::Instance()->Get(path);
    if (!document)
    {
        Fail(path, "not found");
        return;
    }
    // Only this file path reads "last_uid"; the stream path keeps the counter as it stands.
    Read(*document, true);
}

void LevelSet::LoadFile(const core::ptr<io::IStream>& stream)
{
    if (!stream)
    {
        return;
    }
    // The document is named "levelset", and Read uses that name as the file in its problem
    // messages.
    TiXmlDocument document("levelset");
    document.Parse(io::ReadText(stream).c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    Read(document, false);
}

void LevelSet::Read(const TiXmlDocument& document, bool readLastUid)
{
    // A failed read returns before the lists are cleared, so the levels loaded earlier stay.
    if (document.Error())
    {
        Fail(document.Value(), document.ErrorDesc());
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("levelset");
    if (!root)
    {
        Fail(document.Value(), "no levelset element");
        return;
    }
    if (const char* name = root->Attribute("name"))
    {
        m_name = name;
    }
    if (const char* lastUid = root->Attribute("last_uid"); lastUid && readLastUid)
    {
        m_lastUid = core::ToUInt(lastUid);
    }
    // The lists are cleared only after the error and root checks pass.
    m_episodes.clear();
    m_levels.clear();
    ParseChildren(root);
    // While levels exist the problem is empty; WhyEmpty also checks for levels itself.
    m_problem = m_levels.empty() ? std::string(document.Value()) + " : no level" : "";
}

void LevelSet::Fail(const std::string& file, const std::string& reason)
{
    m_problem = file + " : " + reason;
    core::Log::Instance()->Write("Error loading levelset: " + m_problem);
}

std::string LevelSet::WhyEmpty() const
{
    return m_levels.empty() ? m_problem : "";
}

void LevelSet::ParseChildren(const TiXmlElement* parent)
{
    for (const TiXmlElement* child = parent->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        if (child->ValueStr() == "episode")
        {
            core::ptr<Episode> episode(new Episode);
            // Episodes get no UidSource, so they never consume a uid. The emplace keeps the first
            // episode of a given id, and the recursion puts levels nested inside an episode into
            // the flat list in document order.
            episode->FromXml(child, nullptr);
            m_episodes.emplace(episode->GetId(), episode);
            ParseChildren(child);
        }
        else if (child->ValueStr() == "level")
        {
            core::ptr<Level> level(new Level);
            level->FromXml(child, this);
            // The id is the position at load time: the third level read gets 2. The move methods
            // later swap entries without changing ids.
            level->SetId(static_cast<std::int32_t>(m_levels.size()));
            m_levels.push_back(level);
        }
    }
}

void LevelSet::Save(const std::string& path) const
{
    if (!io::ReplaceFile(path, ToXml()))
    {
        core::Log::Instance()->Printf("Can't save levelset: %s", path.c_str());
    }
}

std::string LevelSet::ToXml() const
{
    std::string xml =
        "<?xml version=\"1.0\"?>\n<levelset last_uid=\"" + core::ToString(m_lastUid) + "\">\n";
    for (const core::ptr<Level>& level : m_levels)
    {
        xml += level->ToXml();
    }
    xml += "</levelset>\n";
    return xml;
}

core::ptr<Level> LevelSet::GetLevel(std::uint32_t index) const
{
    return index < m_levels.size() ? m_levels[index] : core::ptr<Level>();
}

core::ptr<Level> LevelSet::GetNextLevel(std::uint32_t index) const
{
    // Widened so that index UINT32_MAX plus one cannot wrap to 0.
    const std::uint64_t next = std::uint64_t{index} + 1;
    return next < m_levels.size() ? m_levels[next] : core::ptr<Level>();
}

std::int32_t LevelSet::MoveLevelUp(std::int32_t index)
{
    // A negative index, index 0 or an index past the end returns unchanged.
    if (index <= 0 || static_cast<std::uint32_t>(index) >= m_levels.size())
    {
        return index;
    }
    std::swap(m_levels[index - 1], m_levels[index]);
    return index - 1;
}

std::uint32_t LevelSet::MoveLevelDown(std::uint32_t index)
{
    // Widened for the same reason as in GetNextLevel.
    if (std::uint64_t{index} + 1 >= m_levels.size())
    {
        return index;
    }
    std::swap(m_levels[index], m_levels[index + 1]);
    return index + 1;
}
