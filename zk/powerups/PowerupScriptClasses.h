#pragma once

// The script classes over the power-ups; both need the installed script
// engine. A wrong argument type raises the interpreter's TypeError, and a
// failure inside the game a RuntimeError, which the engine logs.

// PowerupDefinition: instances wrap one definition of the table.
// Class methods: get(name) (nil for a name the table lacks), names,
// load_table(path) (loads nothing). Instance methods: name, level_count,
// level_price(level) (0 out of range); each answers nil on an instance that
// wraps no definition.
void DefinePowerupDefinitionClass();

// PowerupSet: class methods on the player's inventory: select(name),
// include?(name), max_level(name), level(name), filling(name) (nil when not
// owned), dump, reload!, buy(name), sell(name), can_buy, empty?.
void DefinePowerupSetClass();
