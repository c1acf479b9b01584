/*
 * Keeps the player's owned power-ups in a map by name, mirrored to and from the selected user's
 * "powerups" text, and spends or refunds the user's "tokens" when levels are bought or sold. Parse
 * merges an inventory text into the map, and ToString writes the map back. Update, Pause, Resume
 * and RestartAll pass the frame clock to every owned power-up. NextPrice decides what the next
 * level costs, and OwnableDefinition turns away names the table lacks or that have no levels,
 * logging each such name once.
 */
#include "zk/powerups/PowerupSet.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/game/UserList.h"
#include "zk/powerups/PowerupScriptClasses.h"
#include "zk/powerups/PowerupTable.h"

#include <algorithm>

namespace
{

const std::string tokensKey = "tokens";

core::ptr<game::User> SelectedUser()
{
    return game::UserList::Instance()->GetSelectedUser();
}

std::uint32_t TokensOf(const game::User& user)
{
    return user.Get(tokensKey).AsUInt32();
}

} // namespace

PowerupSet::PowerupSet()
{
    // With no user selected, the set starts empty.
    Load();
}

PowerupSet::PowerupSet(const std::string& text)
{
    Parse(text);
}

void PowerupSet::InitRuby()
{
    DefinePowerupSetClass();
}

void PowerupSet::Load()
{
    if (const core::ptr<game::User> user = SelectedUser())
    {
        Parse(user->Get("powerups").ToString());
    }
}

void PowerupSet::Parse(const std::string& text)
{
    std::set<std::string> seen;
    for (const std::string& entry : core::Split(text, ";"))
    {
        // Names are screened before an entry is built, so unknown or level-less power-ups never
        // enter the map.
        if (entry.empty() || !OwnableDefinition(core::Split(entry, ":").front()))
        {
            continue;
        }
        const Powerup read(entry);
        const std::string name = read.GetName();
        seen.insert(name);
        const auto owned = m_powerups.find(name);
        // A power-up that is already owned keeps its level and fill, and only its max level
        // follows the text. With "a:1;a:2" and a definition of three levels, a ends at max level
        // 2.
        if (owned == m_powerups.end())
        {
            m_powerups.emplace(name, core::ptr<Powerup>(new Powerup(read)));
            core::Log::Instance()->Write(name);
        }
        else
        {
            owned->second->SetMaxLevel(read.GetMaxLevel());
        }
    }
    // Owned power-ups that the text no longer names are dropped.
    std::erase_if(m_powerups, [&](const auto& entry) { return !seen.contains(entry.first); });
}

std::string PowerupSet::ToString() const
{
    std::string text;
    for (const auto& [name, powerup] : m_powerups)
    {
        // Entries are joined with ";" in name order, giving for example "bomb:1;laser:0".
        text += (text.empty() ? "" : ";") + powerup->ToString();
    }
    return text;
}

core::ptr<Powerup> PowerupSet::Get(const std::string& name) const
{
    const auto found = m_powerups.find(name);
    return found != m_powerups.end() ? found->second : core::ptr<Powerup>();
}

void PowerupSet::Select(const std::string& name)
{
    m_selected = name;
}

void PowerupSet::Use(const std::string& name, std::uint32_t now)
{
    if (const core::ptr<Powerup> powerup = Get(name))
    {
        powerup->Restart(now);
    }
}

template <class Operation> void PowerupSet::ForEach(Operation operation) const
{
    for (const auto& entry : m_powerups)
    {
        operation(*entry.second);
    }
}

void PowerupSet::Update(std::uint32_t now)
{
    ForEach([now](Powerup& powerup) { powerup.Update(now); });
}

void PowerupSet::Pause(std::uint32_t now)
{
    ForEach([now](Powerup& powerup) { powerup.Pause(now); });
}

void PowerupSet::Resume(std::uint32_t now)
{
    ForEach([now](Powerup& powerup) { powerup.Resume(now); });
}

void PowerupSet::RestartAll(std::uint32_t now)
{
    // A full restart also clears the selection.
    m_selected.clear();
    ForEach([now](Powerup& powerup) { powerup.Restart(now); });
}

bool PowerupSet::Buy(const std::string& name)
{
    const core::ptr<game::User> user = SelectedUser();
    const core::ptr<PowerupDefinition> definition = OwnableDefinition(name);
    const std::optional<std::uint32_t> price = NextPrice(name);
    // Checking the price against the tokens first keeps the later subtraction from going below 0.
    if (!user || !definition || !price || *price > TokensOf(*user))
    {
        return false;
    }
    if (const core::ptr<Powerup> owned = Get(name))
    {
        // NextPrice has already confirmed that this next level exists.
        owned->SetMaxLevel(owned->GetMaxLevel() + 1);
    }
    else
    {
        const core::ptr<Powerup> bought(new Powerup(definition));
        m_powerups.emplace(name, bought);
        // A new purchase starts filling at once from the frame clock.
        bought->RestartNow();
    }
    user->Set(tokensKey, Value(TokensOf(*user) - *price));
    return true;
}

bool PowerupSet::Sell(const std::string& name)
{
    const core::ptr<game::User> user = SelectedUser();
    const core::ptr<Powerup> owned = Get(name);
    if (!user || !owned)
    {
        return false;
    }
    const std::uint32_t tokens = TokensOf(*user);
    // The refund is the price of the level being given up, read before the max level drops, and it
    // is capped so that tokens plus refund cannot pass UINT32_MAX.
    const std::uint32_t refund = std::min(owned->GetPrice(), UINT32_MAX - tokens);
    // Selling at max level 0 removes the power-up entirely.
    if (owned->GetMaxLevel() == 0)
    {
        m_powerups.erase(name);
    }
    else
    {
        owned->SetMaxLevel(owned->GetMaxLevel() - 1);
    }
    user->Set(tokensKey, Value(tokens + refund));
    return true;
}

std::vector<std::string> PowerupSet::CanBuy() const
{
    std::vector<std::string> names;
    const core::ptr<game::User> user = SelectedUser();
    if (!user)
    {
        return names;
    }
    const std::uint32_t tokens = TokensOf(*user);
    for (const std::string& name : PowerupTable::Instance()->GetNames())
    {
        const std::optional<std::uint32_t> price = NextPrice(name);
        if (price && *price <= tokens)
        {
            names.push_back(name);
        }
    }
    return names;
}

core::ptr<PowerupDefinition> PowerupSet::OwnableDefinition(const std::string& name)
{
    const core::ptr<PowerupDefinition> definition = PowerupTable::Instance()->Find(name);
    const char* problem = !definition                        ? "Unknown power-up skipped: "
                          : definition->GetLevelCount() == 0 ? "Power-up without levels skipped: "
                                                             : nullptr;
    if (!problem)
    {
        return definition;
    }
    // insert reports true only the first time a name is added, so each problem name is logged
    // once.
    if (m_reportedNames.insert(name).second)
    {
        core::Log::Instance()->Write(problem + name);
    }
    return core::ptr<PowerupDefinition>();
}

std::optional<std::uint32_t> PowerupSet::NextPrice(const std::string& name) const
{
    const core::ptr<PowerupDefinition> definition = PowerupTable::Instance()->Find(name);
    if (!definition)
    {
        return std::nullopt;
    }
    const core::ptr<Powerup> owned = Get(name);
    // The next level is one above the owned max level, or 0 when nothing is owned. With three
    // levels and an owned max of 2, level 3 is at least 3 and the result is nullopt. A definition
    // with no levels also gives nullopt.
    const std::uint32_t level = owned ? owned->GetMaxLevel() + 1 : 0;
    if (level >= definition->GetLevelCount())
    {
        return std::nullopt;
    }
    return definition->GetLevelPrice(level);
}
