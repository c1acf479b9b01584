#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "zk/powerups/Powerup.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The current player's power-ups, by name, with the armed one, and the shop
// that buys and sells them for the tokens of the selected profile (its option
// "tokens"). The inventory is stored in the profile's option "powerups" as an
// inventory text, entries "name:level" joined by ";" in name order; the shop
// changes neither that option nor the file: the caller stores the text.
//
// A power-up the table lacks, or one without levels, cannot be owned: it is
// skipped when read and cannot be bought; the log names it once.
class PowerupSet : public core::Singleton<PowerupSet>
{
public:
    // Loads the selected profile's inventory.
    PowerupSet();
    explicit PowerupSet(const std::string& text);

    // Defines the script class PowerupSet; needs the installed script engine.
    static void InitRuby();

    // Parses the selected profile's option "powerups"; without a selected
    // profile nothing changes.
    void Load();
    // Merges an inventory text: power-ups it names are added or get its
    // bought level, keeping their filling; those it lacks are removed. New
    // ones are logged by name.
    void Parse(const std::string& text);
    std::string ToString() const;

    bool IsEmpty() const { return m_powerups.empty(); }
    // Empty when none of that name is owned.
    core::ptr<Powerup> Get(const std::string& name) const;

    // The armed power-up's name; "" disarms. Any name is accepted.
    const std::string& GetSelected() const { return m_selected; }
    void Select(const std::string& name);

    // Restarts the owned power-up of that name; it stays armed.
    void Use(const std::string& name, std::uint32_t now);
    void Update(std::uint32_t now);
    void Pause(std::uint32_t now);
    void Resume(std::uint32_t now);
    // Disarms and restarts every power-up.
    void RestartAll(std::uint32_t now);

    // Buys the power-up, or its next level when owned; false and nothing
    // changed without a selected profile, enough tokens or a level to buy.
    bool Buy(const std::string& name);
    // Refunds the price of the top bought level and lowers it; a power-up
    // bought at level 0 only goes. False when none of that name is owned.
    bool Sell(const std::string& name);
    // The names Buy would now accept, in byte order.
    std::vector<std::string> CanBuy() const;

private:
    // The definition of a power-up that can be owned; empty, and the reason
    // logged once, for any other name.
    core::ptr<PowerupDefinition> OwnableDefinition(const std::string& name);
    // What buying the power-up or its next level costs; empty when there is
    // nothing to buy.
    std::optional<std::uint32_t> NextPrice(const std::string& name) const;
    template <class Operation> void ForEach(Operation operation) const;

    std::map<std::string, core::ptr<Powerup>> m_powerups;
    std::string m_selected;
    std::set<std::string> m_reportedNames;
};
