#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Point.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

class TiXmlElement;

namespace effects
{

// A node of an effect tree, and the plain group kind (tag "effect"), which
// runs while it has children. Effects are held through core::ptr; prototypes
// are loaded once and every use starts a clone.
class Effect
{
public:
    // The most copies or particles one batch of an effect from a file makes,
    // whatever count the file gives.
    static constexpr std::uint32_t MaxBatch = 1000;

    Effect();
    // The position from "x" and "y", then one child per registered child tag.
    explicit Effect(const TiXmlElement* element);
    // The children of the file's "effect" root, through the XML cache; the
    // root's own attributes are not read. A missing file gives an empty
    // effect, one that does not parse an empty effect and a log line.
    explicit Effect(const std::string& fileName);
    virtual ~Effect();

    // A deep copy, not started and without parent.
    virtual core::ptr<Effect> Clone() const;
    // As Clone, with every child copied through Clone(text); a kind that
    // defines no text form of its own answers with its Clone().
    virtual core::ptr<Effect> Clone(const std::string& text) const;

    // Update(now) with the frame clock.
    void Update();
    // Updates the children and drops those that stopped running.
    virtual void Update(std::uint32_t now);
    // Draws the children in order.
    virtual void Draw();
    virtual bool IsSound() const { return false; }
    virtual bool IsRunning() const { return !m_children.empty(); }

    // Starts the tree; with mute set, sound effects and their subtrees stay out.
    void Start(bool mute);
    // Clears the started flag in the whole tree; removes nothing.
    void Stop();
    // Gives the effect and every descendant exactly this position.
    void SetPosition(const math::Point& position);
    void AddChild(const core::ptr<Effect>& child);
    // Adds an effect for every child element whose tag a kind registered.
    void ReadChildren(const TiXmlElement* element);

    const math::Point& GetPosition() const { return m_position; }
    bool IsStarted() const { return m_started; }
    const std::vector<core::ptr<Effect>>& GetChildren() const { return m_children; }

    // The creator of the tag "effect".
    static Effect* Create(const TiXmlElement* element);
    static void Register();

protected:
    // Shares the children; for the kinds whose Clone copies themselves.
    Effect(const Effect&) = default;
    // Copies the node's own state, not its place in a tree.
    Effect& operator=(const Effect& other);

    // Makes this node again what Clone() made of the prototype, keeping its
    // storage; the children are put back by the caller. False when the two
    // are not both of the kind or the kind cannot be renewed: its copies are
    // then made anew.
    virtual bool Renew(const Effect& prototype);
    // The prototype as a Kind when it and this node are both exactly of it.
    template <class Kind> const Kind* SameKind(const Effect& prototype) const
    {
        const bool same = typeid(*this) == typeid(Kind) && typeid(prototype) == typeid(Kind);
        return same ? static_cast<const Kind*>(&prototype) : nullptr;
    }

    // The hook by which each kind begins.
    virtual void OnStart() {}

    void SetStarted(bool started) { m_started = started; }
    // For member-wise copies that must not share the children.
    void DropChildren() { m_children.clear(); }
    // Adds a clone of every child to the copy, made through Clone() or,
    // with a text, through Clone(text).
    void CloneChildrenInto(Effect& copy) const;
    void CloneChildrenInto(Effect& copy, const std::string& text) const;

private:
    friend class EffectPool;

    void LoadFile(const std::string& fileName);

    Effect* m_parent = nullptr;
    std::vector<core::ptr<Effect>> m_children;
    bool m_started = false;
    math::Point m_position;
};

} // namespace effects
