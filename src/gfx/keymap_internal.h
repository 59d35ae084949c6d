#pragma once
// Physical keys to the Windows virtual-key codes of a US keyboard.
#include <SDL.h>

// 0 for a key the game has no code for.
int VirtualKeyFromScancode(SDL_Scancode scancode);
// The generic Shift, Ctrl or Alt code for a left or right modifier code, else 0.
int GenericModifierKey(int virtualKey);
