// Aircraft commands from the player's devices under the three control
// schemes: keys, mouse buttons, the cursor steering the nose, the wheel's
// two-notch throttle steps, joystick buttons and axes.
#include <SDL.h>
#include <gtest/gtest.h>

#include "base/process_state.h"
#include "gfx/input.h"
#include "profile/key_bindings.h"
#include "profile/user.h"
#include "world/controls.h"
#include "world/player_plane.h"
#include "world/timed_actions.h"

namespace {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user_ = CreateUser();
    SetCurrentUser(user_);
    ResetInput();
    ResetWheelAccumulator();
    plane_.planeX = 512;
    plane_.planeY = 300;
    plane_.dir = 0;
    plane_.angle = 0;
    playerPlane = &plane_;
    savedMouse_[0] = mouseX;
    savedMouse_[1] = mouseY;
    savedMouse_[2] = wheelDelta;
  }
  void TearDown() override {
    playerPlane = nullptr;
    timedActions.Clear();
    SetCurrentUser(nullptr);
    ResetInput();
    mouseX = savedMouse_[0];
    mouseY = savedMouse_[1];
    wheelDelta = savedMouse_[2];
  }
  void Scheme(int mode) { user_->options.controlMode = static_cast<uint8_t>(mode); }

  UserPtr user_;
  TPlayerPlane plane_;
  int savedMouse_[3] = {};
};

TEST_F(ControlsTest, KeyboardCodesAndTheCodesThatAreNeverActive) {
  InputKeyEvent('G', true);
  for (int mode : {kControlKeyboardMouse, kControlKeyboard}) {
    Scheme(mode);
    EXPECT_EQ(ActionDown('G', ""), 1) << mode;
    EXPECT_EQ(ActionDown(6, ""), 0);
    EXPECT_EQ(ActionDown(7, ""), 0);
  }
  EXPECT_EQ(ActionHit('G', ""), 1);
  EXPECT_EQ(ActionHit('G', ""), 0);  // once per press
  Scheme(kControlJoystick);
  EXPECT_EQ(ActionDown('G', ""), 0);  // the keyboard is not read
  InputMouseButtonEvent(1, true);
  EXPECT_EQ(ActionDown(1, ""), 0);  // code 1 is a joystick button now
  Scheme(kControlKeyboardMouse);
  EXPECT_EQ(ActionDown(1, ""), 1);
}

TEST_F(ControlsTest, CursorLeftOrRightOfTheAircraftTurnsIt) {
  Scheme(kControlKeyboardMouse);
  mouseY = 300;
  mouseX = 512 - 80;
  EXPECT_EQ(ActionHit(kCodeMouseMove, "left"), 0);
  mouseX = 512 - 81;
  EXPECT_EQ(ActionHit(kCodeMouseMove, "left"), 1);
  EXPECT_EQ(ActionHit(kCodeMouseMove, "left"), 1);  // repeats while it holds
  EXPECT_EQ(ActionHit(kCodeMouseMove, "right"), 0);
  mouseX = 512 + 81;
  EXPECT_EQ(ActionDown(kCodeMouseMove, "right"), 1);
  EXPECT_EQ(ActionDown(kCodeMouseMove, "other"), 0);

  // Bound to the turn, it starts a turn-around of an aircraft in flight.
  user_->keys.left = kCodeMouseMove;
  plane_.alive = 1;
  plane_.sortieStarted = 1;
  plane_.gearDown = 0;
  plane_.speed = plane_.targetThrust = 4;
  plane_.engineOn = 1;
  plane_.fuel = 10;
  mouseX = 512 - 81;
  plane_.Update();
  EXPECT_EQ(plane_.turning, 1);
}

TEST_F(ControlsTest, TheNoseFollowsTheCursor) {
  Scheme(kControlKeyboardMouse);
  struct Case {
    int dir;
    float angle;
    int mx, my;
    int up, down;
  } cases[] = {
      {0, 0, 700, 200, 1, 0},    // ahead and above: pull up
      {0, 0, 700, 400, 0, 1},    // ahead and below: push down
      {0, -30, 700, 200, 0, 1},  // climbing steeper than the cursor: ease down
      {1, 0, 300, 200, 1, 0},    // facing left, the cursor ahead and above
      {1, 0, 300, 400, 0, 1},
  };
  for (const Case& c : cases) {
    plane_.dir = c.dir;
    plane_.angle = c.angle;
    mouseX = c.mx;
    mouseY = c.my;
    EXPECT_EQ(ActionDown(kCodeMouseMove, "up"), c.up) << c.dir << " " << c.angle << " " << c.mx << "," << c.my;
    EXPECT_EQ(ActionDown(kCodeMouseMove, "down"), c.down) << c.dir << " " << c.angle << " " << c.mx << "," << c.my;
    EXPECT_EQ(ActionHit(kCodeMouseMove, "up"), 0);  // never reported as a hit
  }
}

TEST_F(ControlsTest, TwoWheelNotchesMakeOneThrottleStep) {
  Scheme(kControlKeyboardMouse);
  plane_.throttle = 1;
  wheelDelta = 1;
  EXPECT_EQ(ActionDown(kCodeWheel, "low"), 1);
  EXPECT_EQ(ActionDown(kCodeWheel, "high"), 0);
  EXPECT_EQ(ActionHit(kCodeWheel, "low"), 0);  // the first notch only counts
  EXPECT_EQ(ActionHit(kCodeWheel, "low"), 1);
  EXPECT_EQ(ActionHit(kCodeWheel, "low"), 0);  // counted afresh after a step
  wheelDelta = -1;
  EXPECT_EQ(ActionHit(kCodeWheel, "low"), 0);  // the wrong way for low: nothing counted
  EXPECT_EQ(ActionHit(kCodeWheel, "high"), 0);
  EXPECT_EQ(ActionHit(kCodeWheel, "high"), 0);  // from +1 down to 0, then to -1
  EXPECT_EQ(ActionHit(kCodeWheel, "high"), 1);
  plane_.throttle = 0;
  EXPECT_EQ(ActionDown(kCodeWheel, "mid"), 1);
  EXPECT_EQ(ActionDown(kCodeWheel, ""), -1);  // other roles read the wheel itself
}

TEST_F(ControlsTest, JoystickButtonsAndAxesAtFullDeflection) {
  ASSERT_EQ(JoystickCount(), 0) << "the test expects to be pad 0";
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 4, 16, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_EQ(JoystickCount(), 1);  // the input layer opens it
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(pad, nullptr);
  Scheme(kControlJoystick);
  const int axisY = kCodeJoyAxisX + 1;
  struct Case {
    Sint16 value;
    int active;
  } cases[] = {{SDL_JOYSTICK_AXIS_MAX, 1}, {SDL_JOYSTICK_AXIS_MIN, 1}, {29490, 0}, {0, 0}};
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualAxis(pad, 1, c.value);
    EXPECT_EQ(ActionDown(axisY, "up") != 0, c.active != 0) << c.value;
    EXPECT_EQ(ActionHit(axisY, "up") != 0, c.active != 0) << c.value;
  }
  SDL_JoystickSetVirtualButton(pad, 2, SDL_PRESSED);
  EXPECT_EQ(ActionDown(3, ""), 1);
  EXPECT_EQ(ActionHit(3, ""), 1);
  EXPECT_EQ(ActionHit(3, ""), 0);
  EXPECT_EQ(ActionDown(17, ""), 0);
  EXPECT_EQ(ActionDown(105, ""), 0);
  SDL_JoystickDetachVirtual(index);
}

}  // namespace
