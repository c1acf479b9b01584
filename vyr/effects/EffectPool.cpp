/*
 * Hands out copies of prototype effects, reusing earlier copies where it can. Each prototype's
 * copies are kept as flat pre-order node lists built by Collect. A held copy whose root's UseCount
 * is 1 is reset node by node from the prototype through Renew instead of being cloned again.
 */
#include "vyr/effects/EffectPool.h"

#include "vyr/effects/Effect.h"

#include <algorithm>

namespace effects
{
namespace
{

// Copies looked at, from the oldest on, before a new one is made.
constexpr std::size_t LookAhead = 4;

} // namespace

core::ptr<Effect> EffectPool::Copy(const core::ptr<Effect>& prototype)
{
    Copies& copies = m_copies[prototype.Get()];
    if (!copies.prototype)
    {
        copies.prototype = prototype;
    }
    if (copies.renewable)
    {
        if (core::ptr<Effect> reused = Reuse(copies))
        {
            return reused;
        }
    }
    core::ptr<Effect> copy = prototype->Clone();
    if (copies.renewable)
    {
        // The newest copy goes just before the oldest.
        Held held;
        Collect(copy, held);
        copies.held.insert(copies.held.begin() + std::ptrdiff_t(copies.oldest), std::move(held));
        // The newest copy takes the old oldest's index, so stepping oldest on keeps it at that
        // same old copy. With 3 held and oldest 1, the new copy lands at 1 and oldest becomes 2.
        // With none held, it becomes index 0 and the oldest.
        copies.oldest = (copies.oldest + 1) % copies.held.size();
    }
    return copy;
}

core::ptr<Effect> EffectPool::Reuse(Copies& copies)
{
    const std::size_t count = copies.held.size();
    for (std::size_t look = 0; look < std::min(LookAhead, count); ++look)
    {
        const std::size_t index = (copies.oldest + look) % count;
        Held& held = copies.held[index];
        if (held.front().UseCount() != 1)
        {
            continue;
        }
        std::size_t next = 0;
        // The walk must use every held node. Any refusal or leftover node turns reuse off for this
        // prototype and drops all held copies, so later requests always clone.
        if (!Renew(*copies.prototype, held, next) || next != held.size())
        {
            copies.renewable = false;
            copies.held.clear();
            return {};
        }
        copies.oldest = (index + 1) % count;
        return held.front();
    }
    return {};
}

bool EffectPool::Renew(const Effect& prototype, const std::vector<core::ptr<Effect>>& nodes,
                       std::size_t& next)
{
    if (next >= nodes.size())
    {
        return false;
    }
    Effect& node = *nodes[next++];
    if (!node.Renew(prototype))
    {
        return false;
    }
    // Whatever children the node has now are dropped, and the held nodes are reattached in
    // prototype order, which matches Collect's pre-order.
    node.m_children.clear();
    for (const core::ptr<Effect>& child : prototype.m_children)
    {
        if (next >= nodes.size())
        {
            return false;
        }
        node.AddChild(nodes[next]);
        if (!Renew(*child, nodes, next))
        {
            return false;
        }
    }
    return true;
}

void EffectPool::Collect(const core::ptr<Effect>& node, std::vector<core::ptr<Effect>>& nodes)
{
    nodes.push_back(node);
    for (const core::ptr<Effect>& child : node->m_children)
    {
        Collect(child, nodes);
    }
}

} // namespace effects
