// Keyboard, text, mouse and joystick state, fed through SDL's own event queue
// where the path from SDL matters.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/input.h"

namespace {

// Each test starts and ends with ResetInput, and PollSystem runs before the first reset.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PollSystem();
    ResetInput();
  }
  void TearDown() override { ResetInput(); }
};

// Puts a key event on SDL's own queue; nothing is read back here, so each test reaches its state
// through the input functions it then queries. A failed push fails the ASSERT and ends only this
// helper, not the test.
void PushKey(SDL_Scancode scancode, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// The event is zeroed first and strncpy copies at most one byte less than the buffer, so the text
// stays terminated; longer input is cut short.
void PushText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Every button event carries a position, so the latest one also moves the reported pointer.
void PushMouseButton(uint8_t sdlButton, bool down, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = sdlButton;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Trace: a press, two repeats, a release and a press give KeyHit 2, because repeats add nothing.
// Reading the count resets it, so the next call gives 0. The key still reads down because the last
// event was a press. Codes outside the table, such as -1 and 256, read as up and never hit.
TEST_F(InputTest, KeyHitCountsPressesOnceAndRepeatsNotAtAll) {
  PushKey(SDL_SCANCODE_A, true);
  PushKey(SDL_SCANCODE_A, true, /*repeat=*/true);
  PushKey(SDL_SCANCODE_A, true, /*repeat=*/true);
  EXPECT_TRUE(KeyDown('A'));
  PushKey(SDL_SCANCODE_A, false);
  PushKey(SDL_SCANCODE_A, true);
  EXPECT_EQ(KeyHit('A'), 2);
  EXPECT_EQ(KeyHit('A'), 0);
  EXPECT_TRUE(KeyDown('A'));
  EXPECT_EQ(KeyHit('B'), 0);
  EXPECT_FALSE(KeyDown(-1));
  EXPECT_EQ(KeyHit(256), 0);
}

// Each scancode must land on the key code in its row. Keypad Enter shares code 13, and the keypad
// digits have codes of their own, apart from the top-row digits.
TEST_F(InputTest, PhysicalKeysMapToUsVirtualKeys) {
  struct Case {
    SDL_Scancode scancode;
    int key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, 65},           {SDL_SCANCODE_Z, 90},
      {SDL_SCANCODE_1, 49},           {SDL_SCANCODE_0, 48},
      {SDL_SCANCODE_F1, 112},         {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_GRAVE, 192},      {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_9, 105},       {SDL_SCANCODE_KP_MULTIPLY, 106},
      {SDL_SCANCODE_KP_PERIOD, 110},  {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_MINUS, 189},      {SDL_SCANCODE_SLASH, 191},
      {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_LEFT, 37},
      {SDL_SCANCODE_DOWN, 40},        {SDL_SCANCODE_PAGEDOWN, 34},
      {SDL_SCANCODE_PAUSE, 19},       {SDL_SCANCODE_NUMLOCKCLEAR, 144},
      {SDL_SCANCODE_SPACE, 32},
  };
  // Pressing and releasing in turn lets each case start from a released key, so a hit count of
  // exactly 1 shows the press reached that code alone.
  for (const Case& c : cases) {
    PushKey(c.scancode, true);
    EXPECT_EQ(KeyHit(c.key), 1) << "scancode " << c.scancode;
    PushKey(c.scancode, false);
    EXPECT_FALSE(KeyDown(c.key)) << "scancode " << c.scancode;
  }
}

// The left and right keys have codes of their own, and the generic code is down while either side
// is held.
TEST_F(InputTest, ModifiersSetSideAndGenericCodes) {
  struct Case {
    SDL_Scancode left, right;
    int leftKey, rightKey, generic;
  };
  const Case cases[] = {
      {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, 160, 161, 16},
      {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, 162, 163, 17},
      {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, 164, 165, 18},
  };
  for (const Case& c : cases) {
    PushKey(c.left, true);
    PushKey(c.right, true);
    EXPECT_TRUE(KeyDown(c.leftKey));
    EXPECT_TRUE(KeyDown(c.rightKey));
    EXPECT_EQ(KeyHit(c.generic), 1);  // one press of "Shift" while both are held
    PushKey(c.left, false);
    EXPECT_FALSE(KeyDown(c.leftKey));
    EXPECT_TRUE(KeyDown(c.generic)) << "the other side still holds it";
    PushKey(c.right, false);
    EXPECT_FALSE(KeyDown(c.generic));
  }
}

// Text arrives as UTF-8 and is queued as Latin-1 codes; a character outside Latin-1 is dropped.
// Backspace, Return and Escape then add 8, 13 and 27 behind the text. An empty queue reads 0.
TEST_F(InputTest, TypedTextIsLatin1AndEditingKeysJoinTheQueue) {
  PushText(
      "a\xC3\xA9\xE2\x82\xAC"
      "b");  // a, e-acute, euro sign (not Latin-1), b
  PushKey(SDL_SCANCODE_BACKSPACE, true);
  PushKey(SDL_SCANCODE_RETURN, true);
  PushKey(SDL_SCANCODE_ESCAPE, true);
  const int expected[] = {'a', 0xE9, 'b', 8, 13, 27, 0};
  for (int c : expected) EXPECT_EQ(GetChar(), c);
}

// InputTextEvent feeds the queue directly, without SDL. Of 300 characters only the first 256 stay,
// in order, and the rest are dropped rather than written over the oldest. The i % 64 pattern lets
// every slot be checked by position.
TEST_F(InputTest, CharQueueKeepsTheFirst256) {
  for (int i = 0; i < 300; ++i) InputTextEvent(32 + i % 64);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(GetChar(), 32 + i % 64) << i;
  EXPECT_EQ(GetChar(), 0);
  InputTextEvent(300);  // not Latin-1
  EXPECT_EQ(GetChar(), 0);
}

// One flush clears all three: the held state, the unread hit and the queued text.
TEST_F(InputTest, FlushKeysClearsStatesHitsAndQueue) {
  PushKey(SDL_SCANCODE_SPACE, true);
  PushText("xy");
  FlushKeys();
  EXPECT_FALSE(KeyDown(vk::kSpace));
  EXPECT_EQ(KeyHit(vk::kSpace), 0);
  EXPECT_EQ(GetChar(), 0);
}

// The position follows the last button event, here the middle press at (301, 402). Left was
// pressed twice, so MouseHit(1) is 2 once and then 0. Buttons count from 1: left, right, middle.
TEST_F(InputTest, MouseButtonsPositionAndWheel) {
  PushMouseButton(SDL_BUTTON_LEFT, true, 10, 20);
  PushMouseButton(SDL_BUTTON_LEFT, false, 11, 21);
  PushMouseButton(SDL_BUTTON_LEFT, true, 12, 22);
  PushMouseButton(SDL_BUTTON_RIGHT, true, 300, 400);
  PushMouseButton(SDL_BUTTON_MIDDLE, true, 301, 402);
  EXPECT_EQ(MouseX(), 301);
  EXPECT_EQ(MouseY(), 402);
  EXPECT_EQ(MouseHit(1), 2);
  EXPECT_EQ(MouseHit(1), 0);
  EXPECT_TRUE(MouseDown(1));
  EXPECT_TRUE(MouseDown(2)) << "SDL's right button is button 2";
  EXPECT_TRUE(MouseDown(3)) << "SDL's middle button is button 3";
  EXPECT_FALSE(MouseDown(4));

  // A flipped wheel counts against its sign, so y 2 normal and then y 1 flipped leave MouseZ at 2
  // - 1 = 1.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&wheel);
  wheel.wheel.y = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_PushEvent(&wheel);
  EXPECT_EQ(MouseZ(), 1);

  // The flush drops buttons and hits but keeps the wheel, and MoveMouse sets the position that
  // MouseX and MouseY report.
  FlushMouse();
  EXPECT_FALSE(MouseDown(1));
  EXPECT_EQ(MouseHit(2), 0);
  EXPECT_EQ(MouseZ(), 1) << "the wheel position survives a flush";
  MoveMouse(512, 384);
  EXPECT_EQ(MouseX(), 512);
  EXPECT_EQ(MouseY(), 384);
}

// A stick SDL's game-controller database does not know reads raw.
TEST(JoystickTest, VirtualPadAxesHatAndButtons) {
  // The new stick is expected at index `before`, the end of the list. It has 6 axes, 16 buttons
  // and 1 hat.
  int before = JoystickCount();
  int deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 16, 1);
  ASSERT_GE(deviceIndex, 0) << SDL_GetError();
  ASSERT_EQ(JoystickCount(), before + 1);
  int pad = before;
  SDL_Joystick* device = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
  ASSERT_NE(device, nullptr);

  // Full deflection reads as ±1.0. Axis 5 at rest is only near 0, not exactly 0.
  SDL_JoystickSetVirtualAxis(device, 0, SDL_JOYSTICK_AXIS_MAX);
  SDL_JoystickSetVirtualAxis(device, 1, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(device, 5, 0);
  SDL_JoystickSetVirtualHat(device, 0, SDL_HAT_RIGHTUP);
  SDL_JoystickSetVirtualButton(device, 0, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(device, 15, SDL_PRESSED);
  EXPECT_FLOAT_EQ(JoyAxis(pad, 0), 1.0f);
  EXPECT_FLOAT_EQ(JoyAxis(pad, 1), -1.0f);
  EXPECT_NEAR(JoyAxis(pad, 5), 0.0f, 1e-4);
  EXPECT_EQ(static_cast<int>(JoyAxis(pad, 5)), 0) << "truncation finds only full deflection";
  // The hat reads as a fraction of a full clockwise turn from up: right-up is 45 / 360 = 0.125,
  // left is 270 / 360 = 0.75, and centred is -1.
  EXPECT_FLOAT_EQ(JoyHat(pad), 0.125f);
  // Raw button i is bit i, so buttons 0 and 15 give 0x8001. JoyHit counts from 1, so buttons 1 and
  // 16 are raw 0 and 15.
  EXPECT_EQ(JoyButtons(pad), 0x8001u);
  EXPECT_EQ(JoyHit(pad, 1), 1);
  EXPECT_EQ(JoyHit(pad, 1), 0);
  EXPECT_EQ(JoyHit(pad, 16), 1);

  SDL_JoystickSetVirtualHat(device, 0, SDL_HAT_LEFT);
  EXPECT_FLOAT_EQ(JoyHat(pad), 0.75f);
  SDL_JoystickSetVirtualHat(device, 0, SDL_HAT_CENTERED);
  SDL_JoystickSetVirtualButton(device, 0, SDL_RELEASED);
  EXPECT_FLOAT_EQ(JoyHat(pad), -1.0f);
  EXPECT_EQ(JoyButtons(pad), 0x8000u);
  EXPECT_EQ(JoyAxis(pad + 1, 0), 0.0f) << "no such device";

  SDL_JoystickDetachVirtual(deviceIndex);
  EXPECT_EQ(JoystickCount(), before);
}

// A pad the database knows reads in the standard layout whatever its raw
// numbering: A, B, X, Y as buttons 1..4, the shoulders 5 and 6, start 8, the
// d-pad as the hat (and buttons 13..16), the left stick as x and y, the
// right trigger as v. This pad's wiring is scrambled on purpose.
TEST(JoystickTest, KnownPadReadsInTheStandardLayout) {
  // The vendor and product ids go into the pad's GUID, which the mapping below is keyed on. The
  // mapping must be added before the pad is read, so the standard layout applies to it.
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = 6;
  desc.nbuttons = 12;
  desc.vendor_id = 0x7a11;
  desc.product_id = 0x0042;
  desc.name = "Scrambled test pad";
  const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(deviceIndex, 0) << SDL_GetError();
  char guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
  const std::string mapping = std::string(guid) +
                              ",Scrambled test pad,a:b3,b:b2,x:b1,y:b0,leftshoulder:b5,rightshoulder:b4,start:b6,"
                              "back:b7,dpup:b8,dpdown:b9,dpleft:b10,dpright:b11,leftx:a2,lefty:a3,rightx:a0,"
                              "righty:a1,lefttrigger:a5,righttrigger:a4,platform:Linux,";
  ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
  const int pad = JoystickCount() - 1;
  SDL_Joystick* device = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
  ASSERT_NE(device, nullptr);

  SDL_JoystickSetVirtualButton(device, 3, SDL_PRESSED);          // A
  SDL_JoystickSetVirtualButton(device, 4, SDL_PRESSED);          // right shoulder
  SDL_JoystickSetVirtualButton(device, 6, SDL_PRESSED);          // start
  SDL_JoystickSetVirtualButton(device, 8, SDL_PRESSED);          // d-pad up
  SDL_JoystickSetVirtualButton(device, 11, SDL_PRESSED);         // d-pad right
  SDL_JoystickSetVirtualAxis(device, 2, SDL_JOYSTICK_AXIS_MIN);  // left stick full left
  SDL_JoystickSetVirtualAxis(device, 3, SDL_JOYSTICK_AXIS_MAX);  // left stick full down
  SDL_JoystickSetVirtualAxis(device, 4, SDL_JOYSTICK_AXIS_MAX);  // right trigger pulled
  SDL_JoystickSetVirtualAxis(device, 5, SDL_JOYSTICK_AXIS_MIN);  // left trigger released
  // In the standard layout button n is bit n - 1: A is button 1, the right shoulder 6, start 8, up
  // 13 and right 16. Up with right also sets the hat to 0.125.
  const uint32_t a = 1u << 0, rightShoulder = 1u << 5, start = 1u << 7, up = 1u << 12, right = 1u << 15;
  EXPECT_EQ(JoyButtons(pad), a | rightShoulder | start | up | right);
  EXPECT_EQ(JoyHit(pad, 1), 1);
  EXPECT_EQ(JoyHit(pad, 6), 1);
  EXPECT_EQ(JoyHit(pad, 4), 0) << "raw button 3 is A here, not Y";
  EXPECT_FLOAT_EQ(JoyHat(pad), 0.125f);
  // Axis 0 is the left stick's x, raw axis 2, at its minimum. Axis 1 is its y, raw axis 3, at its
  // maximum. The right trigger, raw axis 4, reads as axis 5 at 1.0.
  EXPECT_FLOAT_EQ(JoyAxis(pad, 0), -1.0f);
  EXPECT_FLOAT_EQ(JoyAxis(pad, 1), 1.0f);
  EXPECT_NEAR(JoyAxis(pad, 2), 0.0f, 1e-4);
  EXPECT_FLOAT_EQ(JoyAxis(pad, 5), 1.0f);
  EXPECT_NEAR(JoyAxis(pad, 4), 0.0f, 1e-4) << "a trigger at rest reads 0";
  EXPECT_EQ(JoyAxis(pad, 6), 0.0f) << "no seventh axis";

  SDL_JoystickDetachVirtual(deviceIndex);
  JoystickCount();
}

}  // namespace
