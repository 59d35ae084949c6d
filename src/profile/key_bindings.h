#pragma once
// The fourteen flight actions: their codes in a profile, the preset files
// that fill them, and the wait for one input used when rebinding.
#include <array>
#include <cstdint>
#include <string>

#include "profile/key_bindings_record.h"
#include "res/texts.h"

constexpr int kActionCount = 14;

// The actions in the order of the fixed flags (not the record's order).
enum TFixedAction {
  kFixedUp,
  kFixedDown,
  kFixedLeft,
  kFixedRight,
  kFixedEngine,
  kFixedLow,
  kFixedMedium,
  kFixedHigh,
  kFixedWheels,
  kFixedGun23,
  kFixedGun762,
  kFixedGunAll,
  kFixedBombs,
  kFixedBombW,
};
using TFixedFlags = std::array<bool, kActionCount>;

// Codes below 8 that are not keys.
constexpr int kCodeMouseMove = 4;
constexpr int kCodeWheel = 5;

// The preset key ("engine", "gun23", ...) of the action at `index` in the
// record's order; empty outside 0..13.
std::string BindingKey(int index);
// The code of the action at `index` in the record's order.
uint8_t& BindingAt(TKeyBindings& bindings, int index);
uint8_t BindingAt(const TKeyBindings& bindings, int index);
// Index in the fixed flags of the action at `index` in the record's order.
int FixedIndexOf(int index);

// "ui\Options\presets\" + mouse|keyboard|joy + number + ".ini" (any control
// mode other than 1 and 2 is the mouse).
std::string PresetFileName(int controlMode, int number);

// Applies the text of a preset file: the actions it names get their codes
// and fixed flags, the others are left alone. Returns the title (line 1).
std::string ApplyPreset(const std::string& text, TKeyBindings& bindings, TFixedFlags& fixed);

// Reads the preset from the archives (ResourcePrefix); a missing file changes
// nothing and gives an empty title.
std::string LoadPreset(int controlMode, int number, TKeyBindings& bindings, TFixedFlags& fixed);

// Codes of the joystick scheme: buttons 1..16 and the first four axes.
constexpr int kCodeJoyAxisFirst = 101;
constexpr int kJoyButtonCount = 16;
constexpr int kJoyAxisCount = 4;
// An axis counts as used once it is pushed this far from the centre.
constexpr float kJoyAxisBindLimit = 0.9f;

// Blocks until a key (its code), a mouse button (1..3) or the wheel (5) is
// used; 0 when the window is closed meanwhile.
int WaitForInput();
// One look at the first joystick for a binding: a button hit since the last
// look, or an axis at its end that was seen near the centre before (the
// flags remember which axes were). 0 when nothing was used.
int PollJoystickBinding(std::array<bool, kJoyAxisCount>& axisRested);
// The wait the options screen uses for a control mode. Modes 0 and 1 wait
// as above. The joystick scheme (2) takes only what it can read in flight:
// a joystick button (1..16) or an axis pushed to its end from near the
// centre (101..104); Escape gives 0 so a player without a pad is not stuck.
int WaitForInput(int controlMode);

// What a binding code is called in a control mode: the key-name table for
// keyboard and mouse, the pad's own names in the joystick scheme.
std::string BindingName(int code, int controlMode, const std::array<std::string, kKeyNameCount>& keyNames);
