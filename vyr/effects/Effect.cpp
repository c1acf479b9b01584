/*
 * Builds and runs effect trees. Nodes come from XML through the factory's tag creators or from a
 * cached file, are deep-copied through Clone, then started, updated and drawn recursively. Each
 * node's Update also removes children that stopped running. Renew and operator= let the pool reset
 * a node from its prototype without allocating it again.
 */
#include "vyr/effects/Effect.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/effects/EffectFactory.h"
#include "vyr/io/XmlCache.h"

#include <algorithm>
#include <tinyxml.h>
#include <typeinfo>

namespace effects
{

Effect::Effect() = default;

Effect::Effect(const TiXmlElement* element) : m_position(element)
{
    ReadChildren(element);
}

Effect::Effect(const std::string& fileName)
{
    LoadFile(fileName);
}

Effect::~Effect() = default;

void Effect::LoadFile(const std::string& fileName)
{
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Instance()->GetParsed(fileName, "effect");
    if (!document)
    {
        return;
    }
    // FirstChildElement gives null when there is no "effect" root, and ReadChildren accepts that.
    ReadChildren(document->FirstChildElement("effect"));
}

core::ptr<Effect> Effect::Clone() const
{
    core::ptr<Effect> copy(new Effect());
    copy->m_position = m_position;
    CloneChildrenInto(*copy);
    return copy;
}

core::ptr<Effect> Effect::Clone(const std::string& text) const
{
    // A kind without a text form of its own copies itself plainly.
    if (typeid(*this) != typeid(Effect))
    {
        return Clone();
    }
    core::ptr<Effect> copy(new Effect());
    copy->m_position = m_position;
    CloneChildrenInto(*copy, text);
    return copy;
}

Effect& Effect::operator=(const Effect& other)
{
    m_started = other.m_started;
    m_position = other.m_position;
    return *this;
}

bool Effect::Renew(const Effect& prototype)
{
    // The base kind renews only when this node and the prototype are both exactly Effect; the
    // assignment also copies the prototype's started flag.
    if (!SameKind<Effect>(prototype))
    {
        return false;
    }
    *this = prototype;
    return true;
}

void Effect::CloneChildrenInto(Effect& copy) const
{
    for (const core::ptr<Effect>& child : m_children)
    {
        copy.AddChild(child->Clone());
    }
}

void Effect::CloneChildrenInto(Effect& copy, const std::string& text) const
{
    for (const core::ptr<Effect>& child : m_children)
    {
        copy.AddChild(child->Clone(text));
    }
}

void Effect::Update()
{
    Update(core::FrameTimer::Instance()->Now());
}

void Effect::Update(std::uint32_t now)
{
    // Ended children are erased after the walk, because erasing inside the range loop would
    // invalidate its iterator; they are matched by address.
    std::vector<Effect*> ended;
    for (const core::ptr<Effect>& child : m_children)
    {
        child->Update(now);
        if (!child->IsRunning())
        {
            ended.push_back(child.Get());
        }
    }
    for (const Effect* child : ended)
    {
        const auto entry = std::find_if(m_children.begin(), m_children.end(),
                                        [child](const auto& held) { return held.Get() == child; });
        if (entry != m_children.end())
        {
            m_children.erase(entry);
        }
    }
}

void Effect::Draw()
{
    for (const core::ptr<Effect>& child : m_children)
    {
        child->Draw();
    }
}

void Effect::Start(bool mute)
{
    // Returning before m_started is set leaves IsStarted false for the whole muted subtree.
    if (mute && IsSound())
    {
        return;
    }
    m_started = true;
    // OnStart runs after the flag is set and before any child starts, so a kind can add children
    // in it.
    OnStart();
    // Children that OnStart added are started as well.
    for (std::size_t index = 0; index < m_children.size(); ++index)
    {
        const core::ptr<Effect> child = m_children[index];
        child->Start(mute);
    }
}

void Effect::Stop()
{
    m_started = false;
    for (const core::ptr<Effect>& child : m_children)
    {
        child->Stop();
    }
}

void Effect::SetPosition(const math::Point& position)
{
    m_position = position;
    for (const core::ptr<Effect>& child : m_children)
    {
        child->SetPosition(position);
    }
}

void Effect::AddChild(const core::ptr<Effect>& child)
{
    // Only the parent pointer is set, so a child added to a second parent stays listed in the
    // first.
    child->m_parent = this;
    m_children.push_back(child);
}

void Effect::ReadChildren(const TiXmlElement* element)
{
    if (!element)
    {
        return;
    }
    const EffectFactory* factory = EffectFactory::Instance();
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const core::ptr<Effect> effect = factory->Create(child);
        // A tag with no creator gives an empty handle and is skipped without error.
        if (effect)
        {
            AddChild(effect);
        }
    }
}

Effect* Effect::Create(const TiXmlElement* element)
{
    return new Effect(element);
}

void Effect::Register()
{
    EffectFactory::Instance()->Register("effect", &Effect::Create);
}

} // namespace effects
