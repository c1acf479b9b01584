#pragma once

#include "vyr/core/Ptr.h"

#include <cstddef>
#include <map>
#include <vector>

namespace effects
{

class Effect;

// Copies of prototypes for effects started again and again. A copy that
// nobody holds any more, its list included, is renewed in place instead of
// cloned anew, so a pool that has grown to the copies running at once
// allocates nothing. A prototype with a kind that cannot be renewed is
// cloned every time.
class EffectPool
{
public:
    // What prototype->Clone() gives.
    core::ptr<Effect> Copy(const core::ptr<Effect>& prototype);

private:
    // A copy as every node of its tree in pre-order, the copy itself first:
    // an effect drops its children as they end, the pool keeps them for the
    // next use.
    using Held = std::vector<core::ptr<Effect>>;
    // The copies of one prototype, oldest first from `oldest` round.
    struct Copies
    {
        core::ptr<Effect> prototype;
        std::vector<Held> held;
        std::size_t oldest = 0;
        bool renewable = true;
    };

    static core::ptr<Effect> Reuse(Copies& copies);
    static bool Renew(const Effect& prototype, const std::vector<core::ptr<Effect>>& nodes,
                      std::size_t& next);
    static void Collect(const core::ptr<Effect>& node, std::vector<core::ptr<Effect>>& nodes);

    std::map<const Effect*, Copies> m_copies;
};

} // namespace effects
