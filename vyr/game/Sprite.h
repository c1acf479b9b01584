#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/game/SpriteAnimation.h"
#include "vyr/math/Rect.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TiXmlElement;

namespace game
{

// An animated picture from a sprite file: named animations, drawn into the
// sprite's rectangle, and child sprites drawn with it. A file is loaded once
// as a prototype; each user draws its own Clone.
class Sprite : public math::Rect
{
public:
    // The file's root "sprite" through the XML cache. A missing file gives an
    // empty sprite; one that does not parse an empty sprite and a log line.
    explicit Sprite(const std::string& fileName);
    // The rectangle, then Load; for child sprites.
    explicit Sprite(const TiXmlElement* element);
    virtual ~Sprite();

    Sprite& operator=(const Sprite&) = delete;

    // An independent copy: its own animations, clock, phase and children.
    core::ptr<Sprite> Clone() const;

    // The "animation" and "sprite" children and "max_shift", the bound of a
    // random phase added to the clock.
    void Load(const TiXmlElement* element);

    // Draws at the frame clock plus the phase.
    virtual void Draw();
    // Draws at the given time; children are drawn this way.
    virtual void Draw(std::uint32_t time);
    // Hands over to the queued animation once the current one has finished,
    // then updates the children.
    virtual void Update(std::uint32_t now);
    void Update();

    // Makes the named animation current and restarts it, here and in every
    // child; a name this sprite lacks changes nothing.
    void SetAnimation(const std::string& name);
    // Moves the top-left corner, and every child's, keeping the sizes.
    void MoveTo(float x, float y);
    void MoveTo(const math::Point& point);
    // Hides or shows the under and over effects of this sprite's animations.
    void HideEffects(bool hide);

    const core::ptr<SpriteAnimation>& GetCurrent() const { return m_current; }
    const core::ptr<SpriteAnimation>& GetQueued() const { return m_queued; }
    const std::map<std::string, core::ptr<SpriteAnimation>>& GetAnimations() const
    {
        return m_animations;
    }
    const std::vector<core::ptr<Sprite>>& GetChildren() const { return m_children; }
    int GetPhase() const { return m_phase; }

private:
    Sprite();

    void LoadFile(const std::string& fileName);
    bool CurrentHasFinished() const;

    std::map<std::string, core::ptr<SpriteAnimation>> m_animations;
    core::ptr<SpriteAnimation> m_current;
    core::ptr<SpriteAnimation> m_queued;
    std::uint32_t m_start = 0;
    int m_phase = 0;
    std::uint32_t m_maxShift = 0;
    std::vector<core::ptr<Sprite>> m_children;
};

} // namespace game
