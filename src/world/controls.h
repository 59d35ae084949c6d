#pragma once
// The player's devices turned into aircraft commands: whether the action
// bound to a code is held (ActionDown) or newly pressed (ActionHit), under
// the profile's control scheme. The role text ("up", "low", ...) matters
// only for the mouse-movement and mouse-wheel codes.
#include <cstdint>
#include <functional>
#include <string>

// Control schemes (the profile's controlMode).
constexpr int kControlKeyboardMouse = 0, kControlKeyboard = 1, kControlJoystick = 2;

// Joystick binding codes: buttons 1..16, axes x, y, z, r.
constexpr int kCodeJoyAxisX = 101, kCodeJoyAxisR = 104;

// The developer console is open: flight keys other than pitch and turns are
// ignored. The console (a higher layer) sets it each frame.
extern bool consoleVisible;

// Another pilot in the player's seat (the autopilot): while set, every
// action is asked of it instead of the player's devices, with the code and
// role the bindings give; `hit` asks for a new press rather than a held one.
using TPilotSeat = std::function<int32_t(int code, const std::string& role, bool hit)>;
extern TPilotSeat pilotSeat;

int32_t ActionDown(int code, const std::string& role);
int32_t ActionHit(int code, const std::string& role);

// The wheel's notch accumulator starts again (a new mission).
void ResetWheelAccumulator();
