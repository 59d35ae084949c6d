/*
 * Answers each action code in a fixed order: an installed pilotSeat answers everything, the
 * joystick scheme reads only the first joystick's buttons and axes, and the other schemes read
 * mouse buttons, the cursor against the player's aircraft, the wheel against its throttle, and
 * keys. ActionHit asks for new presses instead of held ones and turns wanted wheel notches into
 * single throttle steps through a shared accumulator.
 */
#include "world/controls.h"

#include <cmath>

#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "profile/key_bindings.h"
#include "world/player_plane.h"

bool consoleVisible = false;
TPilotSeat pilotSeat;

namespace {

// Wanted notches since the last throttle step: +1 per positive delta, -1 per negative one; the
// three throttle roles share it.
int wheelSteps = 0;

int ControlMode() {
  const TUserOptions* options = CurrentUserOptions();
  return options ? options->controlMode : kControlKeyboardMouse;
}

int Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// An axis counts only at full deflection, either way.
int32_t AxisValue(int code) { return static_cast<int32_t>(JoyAxis(0, code - kCodeJoyAxisX)); }

// Codes 1 to 16 are bits 0 to 15 of the first joystick's button mask; axis codes 101 to 104 read
// axes 0 to 3.
int32_t JoystickDown(int code) {
  if (code >= 1 && code <= 16) return (JoyButtons(0) >> (code - 1)) & 1u ? 1 : 0;
  if (code >= kCodeJoyAxisX && code <= kCodeJoyAxisR) return AxisValue(code);
  return 0;
}

int32_t JoystickHit(int code) {
  if (code >= 1 && code <= 16) return JoyHit(0, code);
  if (code >= kCodeJoyAxisX && code <= kCodeJoyAxisR) return AxisValue(code);
  return 0;
}

// The cursor steers: left or right of the aircraft turns it around.
bool MouseTurn(const TPlayerPlane& plane, const std::string& role) {
  const double dx = mouseX - plane.planeX;
  if (role == "left") return dx < -80;
  if (role == "right") return dx > 80;
  return false;
}

// The nose follows the cursor: q is the direction from the aircraft to the
// cursor in the aircraft's angle convention.
bool MousePitch(const TPlayerPlane& plane, const std::string& role) {
  // With a standard atan2, a cursor level and to the right (dx 100, dy 0) gives a = -90 and q = 0;
  // 100 up and 100 right gives a = -135 and q = -45, so with dir 0 "up" holds while angle is above
  // -45.
  const double dx = mouseX - plane.planeX;
  const double a = Atan2Deg(plane.planeX - mouseX, mouseY - plane.planeY);
  const double q = a - 90 * Sgn(a);
  const double angle = plane.angle;
  if (role == "up") return plane.dir == 0 ? q < angle : q > angle;
  if (role == "down") {
    if (plane.dir == 0) return dx >= 0 ? angle < q : angle < -q;
    return dx <= 0 ? q < angle : -q < angle;
  }
  return false;
}

// Which throttle step the wheel asks for at the aircraft's throttle; 0 none.
bool WheelWants(int throttle, const std::string& role, int delta) {
  // A negative delta moves towards "high" and a positive one towards "low", each role answering
  // only from the throttle beside it.
  if (role == "low") return throttle == 1 && delta > 0;
  if (role == "mid") return (throttle == 0 && delta < 0) || (throttle == 2 && delta > 0);
  if (role == "high") return throttle == 1 && delta < 0;
  return false;
}

bool WheelRole(const std::string& role) { return role == "low" || role == "mid" || role == "high"; }

int32_t WheelHit(int throttle, const std::string& role) {
  if (!WheelRole(role)) return wheelDelta;
  if (!WheelWants(throttle, role, wheelDelta)) return 0;
  wheelSteps += wheelDelta > 0 ? 1 : -1;
  // From throttle 1 with positive deltas, the first call leaves wheelSteps at 1 and returns 0; the
  // second reaches 2, resets it and returns 1.
  if (wheelSteps >= 2 || wheelSteps <= -2) {
    wheelSteps = 0;
    return 1;
  }
  return 0;
}

}  // namespace

void ResetWheelAccumulator() { wheelSteps = 0; }

int32_t ActionDown(int code, const std::string& role) {
  if (pilotSeat) return pilotSeat(code, role, false);
  // Only the joystick scheme is told apart; under it codes 1 to 3 are joystick buttons, not the
  // mouse.
  if (ControlMode() == kControlJoystick) return JoystickDown(code);
  if (code >= 1 && code <= 3) return MouseDown(code) ? 1 : 0;
  const TPlayerPlane* plane = ThePlayerPlane();
  if (code == kCodeMouseMove) {
    if (!plane) return 0;
    return (MouseTurn(*plane, role) || MousePitch(*plane, role)) ? 1 : 0;
  }
  if (code == kCodeWheel) {
    if (!WheelRole(role)) return wheelDelta;
    return plane && WheelWants(plane->throttle, role, wheelDelta) ? 1 : 0;
  }
  if (code >= 8) return KeyDown(code) ? 1 : 0;
  return 0;
}

int32_t ActionHit(int code, const std::string& role) {
  if (pilotSeat) return pilotSeat(code, role, true);
  if (ControlMode() == kControlJoystick) return JoystickHit(code);
  if (code >= 1 && code <= 3) return MouseHit(code);
  const TPlayerPlane* plane = ThePlayerPlane();
  // Only the turn roles give a new press here; the pitch roles read 0.
  if (code == kCodeMouseMove) return plane && MouseTurn(*plane, role) ? 1 : 0;
  if (code == kCodeWheel) return plane ? WheelHit(plane->throttle, role) : 0;
  if (code >= 8) return KeyHit(code);
  return 0;
}
