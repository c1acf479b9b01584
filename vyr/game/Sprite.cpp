/*
 * Loads sprites from XML into a tree of animations and child sprites, and drives their timing from
 * the shared frame clock. Each sprite keeps m_start, the clock value at which its current
 * animation began, and a random m_phase that only the no-argument Draw adds. Update hands over
 * from m_current to m_queued once a non-looping current animation has run past its length.
 * SetAnimation, MoveTo, Update and the timed Draw all recurse into the children, so one call on
 * the root drives the whole tree. A static set of the file names being loaded stops a file from
 * loading itself.
 */
#include "vyr/game/Sprite.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Log.h"
#include "vyr/core/Random.h"
#include "vyr/core/Text.h"
#include "vyr/io/XmlCache.h"

#include <algorithm>
#include <climits>
#include <set>
#include <tinyxml.h>

namespace game
{

namespace
{

std::uint32_t Now()
{
    return core::FrameTimer::Instance()->Now();
}

int RandomPhase(std::uint32_t maxShift)
{
    // Clamps the bound to INT_MAX before converting to int, so a max_shift such as 4000000000
    // still gives a positive bound.
    const auto bound = static_cast<int>(std::min<std::uint32_t>(maxShift, INT_MAX));
    return core::Random::Instance()->Int(0, bound);
}

// Sprite files being read: a file whose effects play the file itself would
// otherwise load without end.
std::set<std::string>& FilesLoading()
{
    static std::set<std::string> files;
    return files;
}

} // namespace

Sprite::Sprite() = default;

Sprite::Sprite(const std::string& fileName)
{
    LoadFile(fileName);
}

Sprite::Sprite(const TiXmlElement* element) : math::Rect(element)
{
    Load(element);
}

Sprite::~Sprite() = default;

void Sprite::LoadFile(const std::string& fileName)
{
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Instance()->GetParsed(fileName, "sprite");
    if (!document)
    {
        return;
    }
    const TiXmlElement* root = document->FirstChildElement("sprite");
    if (!root)
    {
        return;
    }
    // insert returns false when the name is already in the set. That happens when this file is
    // being read further up the call stack, for example when one of its own effects plays it
    // again.
    if (!FilesLoading().insert(fileName).second)
    {
        core::Log::Instance()->Write("Error loading sprite: " + fileName +
                                     " : the sprite plays itself");
        return;
    }
    Load(root);
    // The rectangle is taken from the root after Load, because the file constructor, unlike the
    // element constructor, has no element to pass to math::Rect.
    static_cast<math::Rect&>(*this) = math::Rect(root);
    // Removing the name after loading means that a later load of the same file, made outside this
    // one, is not refused.
    FilesLoading().erase(fileName);
}

void Sprite::Load(const TiXmlElement* element)
{
    // Reset first, so that loading again without max_shift does not keep an earlier bound.
    m_maxShift = 0;
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        if (child->ValueStr() == "animation")
        {
            const core::ptr<SpriteAnimation> animation(new SpriteAnimation(child));
            m_animations[animation->GetName()] = animation;
            // When several animations are marked default, the last one read becomes both current
            // and queued.
            if (animation->IsDefault())
            {
                m_current = animation;
                m_queued = animation;
            }
        }
        else if (child->ValueStr() == "sprite")
        {
            m_children.emplace_back(new Sprite(child));
        }
    }
    // The current animation's elapsed time is measured from this clock value.
    m_start = Now();
    if (const char* maxShift = element->Attribute("max_shift"))
    {
        m_maxShift = core::ToUInt(maxShift);
        if (m_maxShift != 0)
        {
            m_phase = RandomPhase(m_maxShift);
        }
    }
}

core::ptr<Sprite> Sprite::Clone() const
{
    core::ptr<Sprite> copy(new Sprite());
    // Copies only the rectangle part. The animations and children are copied one by one below so
    // that the copy shares none of them.
    static_cast<math::Rect&>(*copy) = *this;
    copy->m_maxShift = m_maxShift;
    copy->m_phase = m_phase;
    for (const auto& [name, animation] : m_animations)
    {
        const core::ptr<SpriteAnimation> animationCopy = animation->Clone();
        copy->m_animations[name] = animationCopy;
        // Compares pointers, so the copy's current and queued animations are the clones of exactly
        // the original's current and queued ones.
        if (m_current == animation)
        {
            copy->m_current = animationCopy;
        }
        if (m_queued == animation)
        {
            copy->m_queued = animationCopy;
        }
    }
    // The copy gets its own start time and, when max_shift is set, a fresh random phase, so clones
    // of one prototype do not animate in step.
    copy->m_start = Now();
    if (m_maxShift != 0)
    {
        copy->m_phase = RandomPhase(m_maxShift);
    }
    for (const core::ptr<Sprite>& child : m_children)
    {
        copy->m_children.push_back(child->Clone());
    }
    return copy;
}

void Sprite::Draw()
{
    Draw(Now() + static_cast<std::uint32_t>(m_phase));
}

void Sprite::Draw(std::uint32_t time)
{
    if (m_current)
    {
        // Unsigned subtraction gives the time since the animation started. Because the phase was
        // added to `time`, a shifted sprite shows a later frame than its clock alone would give.
        m_current->Draw(*this, time - m_start);
    }
    for (const core::ptr<Sprite>& child : m_children)
    {
        // Children receive the same shifted time, so a sprite and its children stay in step.
        child->Draw(time);
    }
}

bool Sprite::CurrentHasFinished() const
{
    // No current animation counts as finished, and a looping one never finishes. The phase plays
    // no part here. For example, with a length of 500 and a start at 1000, the animation counts as
    // finished from clock 1501 on.
    return !m_current || (!m_current->IsLooping() && Now() - m_start > m_current->GetLength());
}

void Sprite::Update(std::uint32_t now)
{
    // The hand-over reads the frame clock, as the drawing does.
    if (m_queued && CurrentHasFinished())
    {
        // m_queued stays set. A non-looping queued animation is therefore restarted each time it
        // runs out.
        m_current = m_queued;
        m_start = Now();
    }
    for (const core::ptr<Sprite>& child : m_children)
    {
        child->Update(now);
    }
}

void Sprite::Update()
{
    Update(Now());
}

void Sprite::SetAnimation(const std::string& name)
{
    const auto animation = m_animations.find(name);
    if (animation == m_animations.end())
    {
        return;
    }
    m_current = animation->second;
    for (const core::ptr<Sprite>& child : m_children)
    {
        // Children switch by the same name; a child that lacks the name keeps its own animation.
        child->SetAnimation(name);
    }
    // Restarting the start time makes the new animation play from its beginning.
    m_start = Now();
}

void Sprite::MoveTo(float x, float y)
{
    math::Rect::MoveTo(x, y);
    for (const core::ptr<Sprite>& child : m_children)
    {
        // Each child is moved to the same corner as this sprite, not offset from it.
        child->MoveTo(x, y);
    }
}

void Sprite::MoveTo(const math::Point& point)
{
    MoveTo(point.x, point.y);
}

void Sprite::HideEffects(bool hide)
{
    for (const auto& [name, animation] : m_animations)
    {
        // Affects only this sprite's own animations; the children's effects are left as they are.
        animation->HideEffects(hide);
    }
}

} // namespace game
