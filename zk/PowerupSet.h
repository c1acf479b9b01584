#pragma once

// The current player's power-ups, as the shop screens' scripts reach them.
class PowerupSet
{
public:
    // Defines the script class PowerupSet; needs the installed script engine.
    static void InitRuby();
};
