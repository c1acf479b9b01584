/*
 * Checks that VirtualKeyFromScancode maps SDL's physical scancodes to Windows virtual key codes,
 * with 0 for keys that have none.
 */
#include "port/win32/VirtualKeys.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace
{

struct KeyCase
{
    SDL_Scancode scancode;
    int virtualKey;
};

TEST(VirtualKeys, PhysicalKeysGiveWindowsCodes)
{
    // Letters and digits map to their ASCII codes, and left and right Shift share 16. Keypad Enter
    // shares 13 with Return, keypad digits run from 96 upward, and Mute and Unknown give 0.
    const KeyCase cases[] = {
        {SDL_SCANCODE_A, 'A'},      {SDL_SCANCODE_M, 'M'},       {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_0, '0'},      {SDL_SCANCODE_1, '1'},       {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_F1, 112},     {SDL_SCANCODE_F10, 121},     {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_LEFT, 37},    {SDL_SCANCODE_UP, 38},       {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},    {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_RETURN, 13},  {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, 32},   {SDL_SCANCODE_LSHIFT, 16},   {SDL_SCANCODE_RSHIFT, 16},
        {SDL_SCANCODE_LCTRL, 17},   {SDL_SCANCODE_RALT, 18},     {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_HOME, 36},    {SDL_SCANCODE_DELETE, 46},   {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_KP_9, 105},   {SDL_SCANCODE_KP_PLUS, 107}, {SDL_SCANCODE_MINUS, 189},
        {SDL_SCANCODE_PERIOD, 190}, {SDL_SCANCODE_GRAVE, 192},   {SDL_SCANCODE_APOSTROPHE, 222},
        {SDL_SCANCODE_UNKNOWN, 0},  {SDL_SCANCODE_MUTE, 0},
    };
    for (const KeyCase& key : cases)
    {
        EXPECT_EQ(port::win32::VirtualKeyFromScancode(key.scancode), key.virtualKey)
            << SDL_GetScancodeName(key.scancode);
    }
}

TEST(VirtualKeys, TheEndOfTheScancodeRangeHasNoKey)
{
    // SDL_NUM_SCANCODES is one past the last valid scancode and must still give 0.
    EXPECT_EQ(port::win32::VirtualKeyFromScancode(SDL_NUM_SCANCODES), 0);
}

} // namespace
