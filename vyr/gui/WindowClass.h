#pragma once

// The script classes through which scripts reach windows: Window, whose
// objects hold a window of the tree, and RootWindow, whose class methods act
// on the root window.
class Window
{
public:
    // Defines both classes; needs the installed script engine.
    static void InitRuby();
};
