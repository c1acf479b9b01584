#pragma once

namespace input::keys
{

// Windows virtual-key codes, as key events and the keyboard carry them.
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Up = 38;
constexpr int Down = 40;
constexpr int F8 = 119;
constexpr int F10 = 121;
constexpr int F11 = 122;

} // namespace input::keys
