#pragma once
// Polled keyboard, mouse and joystick. Key codes are Windows virtual-key
// codes of a US keyboard, mapped from physical keys.
#include <cstdint>

namespace vk {
constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kShift = 16, kControl = 17, kAlt = 18, kPause = 19, kCapsLock = 20,
              kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38,
              kRight = 39, kDown = 40, kPrintScreen = 44, kInsert = 45, kDelete = 46, kNumpad0 = 96, kMultiply = 106,
              kAdd = 107, kSubtract = 109, kDecimal = 110, kDivide = 111, kF1 = 112, kF12 = 123, kNumLock = 144,
              kScrollLock = 145, kLShift = 160, kRShift = 161, kLControl = 162, kRControl = 163, kLAlt = 164,
              kRAlt = 165, kBacktick = 192;
}  // namespace vk

// Processes pending window events; WaitSystem blocks until one arrives.
void PollSystem();
void WaitSystem();

bool KeyDown(int key);
int KeyHit(int key);  // presses since the last call for that key
int GetChar();        // next typed Latin-1 character, or 0
void FlushKeys();

int MouseX();  // back-buffer pixels
int MouseY();
int MouseZ();                // wheel position
bool MouseDown(int button);  // 1 left, 2 right, 3 middle
int MouseHit(int button);
void FlushMouse();
void MoveMouse(int x, int y);

// Counts the player's input events (key and button presses, typed
// characters, pointer moves, wheel turns) since the start: a change means
// someone touched the keyboard or the mouse.
uint64_t InputActivity();

int JoystickCount();
// Axes 0..5 are x, y, z, r, u, v, each -1..1.
float JoyAxis(int device, int axis);
float JoyHat(int device);            // 0..1 clockwise from up, -1 centred
uint32_t JoyButtons(int device);     // bit i = button i+1 down (16 buttons)
int JoyHit(int device, int button);  // button 1..16

// Used by the harness and the platform: feed one key or button change in
// terms of virtual keys, as the event loop would.
void InputKeyEvent(int key, bool down);
void InputTextEvent(int latin1Char);
void InputMouseMoveEvent(int x, int y);
void InputMouseButtonEvent(int button, bool down);
void InputWheelEvent(int delta);
void ResetInput();
