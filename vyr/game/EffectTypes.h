#pragma once

namespace effects
{

// Registers every effect kind with the factory under its tag; called once at
// start-up, after the widget types.
void RegisterEffectTypes();

} // namespace effects
