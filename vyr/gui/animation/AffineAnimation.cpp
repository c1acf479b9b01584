/*
 * Reads keyed pose animations from XML and evaluates them. Keys come from an element or from a
 * stream's parsed text, and each goes through AddKey, which also stretches the length to the
 * latest key time. Evaluate turns the caller's time into a local time past the delay, wrapped or
 * clamped by that length. It then finds the first pair of neighbouring keys around that time and
 * blends their move, scale, angle and colour into a matrix and a tint.
 */
#include "vyr/gui/animation/AffineAnimation.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/io/IStream.h"
#include "vyr/io/StreamFunctions.h"

#include <algorithm>
#include <tinyxml.h>

namespace gui
{

namespace
{

constexpr float Pi = 3.1415927f;

// Leaves the point untouched when the child is absent, so the Key defaults stand.
void ReadPoint(const TiXmlElement* key, const char* name, math::Point& point)
{
    if (const TiXmlElement* child = key->FirstChildElement(name))
    {
        point = math::Point(child);
    }
}

// Gives the "value" attribute of the first child of that name, or null when either is missing.
const char* ValueOf(const TiXmlElement* key, const char* name)
{
    const TiXmlElement* child = key->FirstChildElement(name);
    return child ? child->Attribute("value") : nullptr;
}

math::Matrix Translation(const math::Point& offset)
{
    return math::Matrix::Translation(offset.x, offset.y, 0.0f);
}

} // namespace

AffineAnimation::Key::Key(const TiXmlElement* element)
{
    if (const char* tm = element->Attribute("tm"))
    {
        time = core::ToUInt(tm);
    }
    ReadPoint(element, "scale", scale);
    ReadPoint(element, "move", move);
    if (const char* degrees = ValueOf(element, "angle"))
    {
        // Converts degrees to radians: 90 becomes about 1.5708.
        angle = core::ToFloat(degrees) * 2.0f * Pi / 360.0f;
    }
    ReadPoint(element, "pivot", pivot);
    if (const char* hex = ValueOf(element, "color"))
    {
        color = math::Color(hex);
    }
}

AffineAnimation::AffineAnimation(const TiXmlElement* element)
{
    ReadXml(element);
}

AffineAnimation::AffineAnimation(const core::ptr<io::IStream>& stream)
{
    // A null or closed stream leaves the animation empty.
    if (!stream || !stream->IsOpen())
    {
        return;
    }
    TiXmlDocument document("animation");
    document.Parse(io::ReadText(stream).c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (document.Error())
    {
        // Value() is the document name given above, so the line reads "Error loading animation:
        // animation : " followed by TinyXML's description.
        core::Log::Instance()->Write(std::string("Error loading animation: ") + document.Value() +
                                     " : " + document.ErrorDesc());
        return;
    }
    if (const TiXmlElement* root = document.FirstChildElement("animation"))
    {
        ReadXml(root);
    }
}

void AffineAnimation::ReadXml(const TiXmlElement* element)
{
    // Without a "loop" attribute the earlier looping setting stays, whereas the delay below always
    // restarts at 0.
    if (const char* loop = element->Attribute("loop"))
    {
        m_loop = core::ParseBool(loop);
    }
    m_delay = 0;
    if (const char* delay = element->Attribute("delay"))
    {
        m_delay = core::ToUInt(delay);
    }
    for (const TiXmlElement* child = element->FirstChildElement("key"); child;
         child = child->NextSiblingElement("key"))
    {
        // Keys are added after any keys already present.
        AddKey(Key(child));
    }
}

void AffineAnimation::AddKey(const Key& key)
{
    // The length only grows: a key earlier than the latest one does not shorten it.
    m_length = std::max(m_length, key.time);
    m_keys.push_back(key);
}

std::uint32_t AffineAnimation::LocalTime(std::uint32_t time) const
{
    // Times inside the delay map to 0; the comparison keeps the unsigned subtraction from
    // wrapping.
    std::uint32_t local = time > m_delay ? time - m_delay : 0;
    if (m_loop)
    {
        // A time equal to the length is not wrapped.
        if (m_length > 0 && local > m_length)
        {
            // For example, length 1000 and local 2500 give 500. A length of 0 skips the modulo, so
            // it never divides by zero.
            local %= m_length;
        }
        return local;
    }
    // A finished animation holds at the length, the latest key time.
    return std::min(local, m_length);
}

void AffineAnimation::Evaluate(std::uint32_t time, State& state) const
{
    // Resets first, so a time that no key pair encloses yields the identity and opaque white.
    state = State();
    const std::uint32_t local = LocalTime(time);
    // Keys are searched in the order added, not sorted. The first adjacent pair whose times
    // enclose the local time wins, and fewer than two keys leave the default state.
    for (std::size_t index = 1; index < m_keys.size(); ++index)
    {
        const Key& a = m_keys[index - 1];
        const Key& b = m_keys[index];
        if (a.time > local || local > b.time)
        {
            continue;
        }
        // Two keys of one time: the later one's pose.
        const std::uint32_t span = b.time - a.time;
        // For example, keys at 100 and 300 with local 250 give f = 0.75.
        const float f =
            span == 0 ? 1.0f : static_cast<float>(local - a.time) / static_cast<float>(span);
        const math::Point move = math::Lerp(a.move, b.move, f);
        const math::Point scale = math::Lerp(a.scale, b.scale, f);
        const float angle = a.angle + (b.angle - a.angle) * f;
        state.color = math::Color::Lerp(a.color, b.color, f);

        // Built as pivot translation, rotation, inverse pivot, move and then scale; the pivot
        // comes from key b alone and is not interpolated.
        math::Matrix matrix = Translation(b.pivot);
        matrix = math::Matrix::Multiply(matrix, math::Matrix::Rotation(angle, 0.0f, 0.0f, 1.0f));
        matrix = math::Matrix::Multiply(matrix, Translation(math::Point(-b.pivot.x, -b.pivot.y)));
        matrix = math::Matrix::Multiply(matrix, Translation(move));
        state.matrix =
            math::Matrix::Multiply(matrix, math::Matrix::Scaling(scale.x, scale.y, 1.0f));
        return;
    }
}

} // namespace gui
