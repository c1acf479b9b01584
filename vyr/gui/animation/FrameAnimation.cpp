/*
 * Loads flip-book frames from an element or a cached XML file and answers which frame shows at a
 * given time. ReadXml sums the frame lengths into the total as it appends frames. FrameAt wraps or
 * clamps the time by that total before walking the lengths.
 */
#include "vyr/gui/animation/FrameAnimation.h"

#include "vyr/core/Text.h"
#include "vyr/io/XmlCache.h"

#include <tinyxml.h>

namespace gui
{

FrameAnimation::Frame::Frame(const TiXmlElement* element) : tile(element)
{
    if (const char* text = element->Attribute("length"))
    {
        length = core::ToUInt(text);
    }
    // Overwrites any rectangle the tile took from the element with the frame's own rectangle
    // attributes.
    tile.rect = math::Rect(element);
}

FrameAnimation::FrameAnimation(const TiXmlElement* element)
{
    ReadXml(element);
}

FrameAnimation::FrameAnimation(const std::string& fileName)
{
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Instance()->GetParsed(fileName, "animation");
    if (!document)
    {
        return;
    }
    if (const TiXmlElement* root = document->FirstChildElement("animation"))
    {
        ReadXml(root);
    }
}

void FrameAnimation::ReadXml(const TiXmlElement* element)
{
    // The total and the loop flag restart, but frames append to any already present.
    m_total = 0;
    m_loop = false;
    if (const char* loop = element->Attribute("loop"))
    {
        m_loop = core::ParseBool(loop);
    }
    for (const TiXmlElement* child = element->FirstChildElement("frame"); child;
         child = child->NextSiblingElement("frame"))
    {
        m_frames.emplace_back(child);
        m_total += m_frames.back().length;
    }
}

const FrameAnimation::Frame* FrameAnimation::FrameAt(std::uint32_t time) const
{
    if (m_frames.empty())
    {
        return nullptr;
    }
    // A total of 0 counts as 1, so the modulo never divides by zero.
    const std::uint32_t total = m_total == 0 ? 1 : m_total;
    // For example, total 300 and time 750 wrap to 150. A time equal to the total does not wrap and
    // falls through to the walk.
    if (m_loop && time > total)
    {
        time %= total;
    }
    if (!m_loop && time >= total)
    {
        return &m_frames.back();
    }
    // Summed wide, so that huge lengths cannot wrap the walk.
    std::uint64_t end = 0;
    for (const Frame& frame : m_frames)
    {
        end += frame.length;
        if (end > time)
        {
            return &frame;
        }
    }
    // Reached when the summed lengths never pass the time, as with a looping time equal to the
    // total.
    return &m_frames.front();
}

} // namespace gui
