/*
 * Binds each control action to a one-byte code through a table of member pointers into
 * TKeyBindings, kept in the record's order, each entry paired with the index of its fixed flag. A
 * preset is text: a title line, then lines of action name, tab and code, where a trailing * marks
 * the binding as fixed. LoadPreset finds the file by control mode and number, and ApplyPreset
 * fills the record from it. The WaitForInput functions block until a key, mouse button, wheel move
 * or, in joystick mode, a button or pushed axis arrives, and return its code; BindingName turns
 * such a code back into text.
 */
#include "profile/key_bindings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "base/log.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/input.h"
#include "gfx/stream.h"
#include "res/pak.h"

namespace {

// The preset name of an action, the byte it sets and its slot in the fixed flags.
struct TActionInfo {
  const char* key;
  uint8_t TKeyBindings::*field;
  int fixedIndex;
};

// In the record's order.
constexpr std::array<TActionInfo, kActionCount> kActions = {{
    {"engine", &TKeyBindings::engine, kFixedEngine},
    {"up", &TKeyBindings::up, kFixedUp},
    {"down", &TKeyBindings::down, kFixedDown},
    {"low", &TKeyBindings::low, kFixedLow},
    {"medium", &TKeyBindings::medium, kFixedMedium},
    {"high", &TKeyBindings::high, kFixedHigh},
    {"bombs", &TKeyBindings::bombs, kFixedBombs},
    {"gun762", &TKeyBindings::gun762, kFixedGun762},
    {"gun23", &TKeyBindings::gun23, kFixedGun23},
    {"wheels", &TKeyBindings::wheels, kFixedWheels},
    {"left", &TKeyBindings::left, kFixedLeft},
    {"right", &TKeyBindings::right, kFixedRight},
    {"gunall", &TKeyBindings::gunall, kFixedGunAll},
    {"bombw", &TKeyBindings::bombw, kFixedBombW},
}};

// Every table lookup below is guarded by this range, 0 to kActionCount - 1.
bool ValidIndex(int index) { return index >= 0 && index < kActionCount; }

// isspace also strips stray '\r' and other whitespace, unlike a plain space and tab trim.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A leading decimal number as a key code; anything that is not a number
// reads 0. Nothing for a number no key code has (a byte would wrap it round
// to some other key).
std::optional<uint8_t> CodeOf(const std::string& value) {
  // Cleared so that ERANGE can only come from this call. A huge number sets it, and "256" or "-1"
  // fail the range check.
  errno = 0;
  const long long n = std::strtoll(value.c_str(), nullptr, 10);
  if (errno == ERANGE || n < 0 || n > 255) return std::nullopt;
  return static_cast<uint8_t>(n);
}

// Headless runs have no window to wake a blocking wait: showing a frame
// instead lets the harness apply its script.
void WaitForEvent() {
  if (IsHeadless()) {
    PresentFrame(0);
  } else {
    WaitSystem();
  }
}

}  // namespace

// An invalid index gives "".
std::string BindingKey(int index) { return ValidIndex(index) ? kActions[static_cast<size_t>(index)].key : ""; }

uint8_t& BindingAt(TKeyBindings& bindings, int index) {
  // A reference has to name some field, so an invalid index falls back to the first action. The
  // const overload returns 0 instead.
  return bindings.*kActions[static_cast<size_t>(ValidIndex(index) ? index : 0)].field;
}

uint8_t BindingAt(const TKeyBindings& bindings, int index) {
  return ValidIndex(index) ? bindings.*kActions[static_cast<size_t>(index)].field : 0;
}

// -1 for an invalid index.
int FixedIndexOf(int index) { return ValidIndex(index) ? kActions[static_cast<size_t>(index)].fixedIndex : -1; }

std::string PresetFileName(int controlMode, int number) {
  // Mode 1 is keyboard, 2 is joystick and any other value is mouse, so (2, 3) gives
  // "ui\Options\presets\joy3.ini".
  const char* kind = controlMode == 1 ? "keyboard" : controlMode == 2 ? "joy" : "mouse";
  return std::string("ui\\Options\\presets\\") + kind + std::to_string(number) + ".ini";
}

std::string ApplyPreset(const std::string& text, TKeyBindings& bindings, TFixedFlags& fixed) {
  std::string title;
  size_t pos = 0;
  bool first = true;
  // Using <= also reads a last line that has no newline. A trailing newline adds an empty line,
  // which is skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // Removing '\r' lets CRLF files parse. The title keeps its spaces, since only the lines after
    // it are trimmed.
    std::erase(line, '\r');
    if (first) {
      title = line;
      first = false;
      continue;
    }
    line = Trim(line);
    const size_t tab = line.find('\t');
    // A line without a tab is skipped. The key is lowered, so "Engine" matches "engine".
    if (line.empty() || tab == std::string::npos) continue;
    const std::string key = Lower(line.substr(0, tab));
    std::string value = line.substr(tab + 1);
    // The star must end the trimmed line: "12*" binds 12 and marks the binding fixed.
    const bool isFixed = !value.empty() && value.back() == '*';
    if (isFixed) value.pop_back();
    // Names are unique, so at most one action matches a line. When an action appears twice, the
    // later line wins.
    for (int i = 0; i < kActionCount; ++i) {
      if (key != kActions[static_cast<size_t>(i)].key) continue;
      const std::optional<uint8_t> code = CodeOf(value);
      if (!code) {
        WriteLog("Key preset \"" + title + "\": " + key + " code " + Trim(value) + " is no key code; line left out");
        // Both the binding and its fixed flag keep their earlier values.
        continue;
      }
      BindingAt(bindings, i) = *code;
      fixed[static_cast<size_t>(FixedIndexOf(i))] = isFixed;
    }
  }
  return title;
}

std::string LoadPreset(int controlMode, int number, TKeyBindings& bindings, TFixedFlags& fixed) {
  const std::string path = ResourcePrefix + PresetFileName(controlMode, number);
  // A missing or unreadable file returns "" and leaves the bindings and flags unchanged.
  if (!ResourceExists(path)) return "";
  std::vector<uint8_t> bytes;
  if (!ReadWholeStream(path, bytes)) return "";
  const std::string text(bytes.begin(), bytes.end());
  return ApplyPreset(text, bindings, fixed);
}

int WaitForInput() {
  // Flushing first keeps presses made before the wait from counting. The wheel position is taken
  // as the baseline.
  FlushKeys();
  FlushMouse();
  const int wheel = MouseZ();
  for (;;) {
    WaitForEvent();
    if (AppCloseRequested()) return 0;
    int found = 0;
    // When several keys were hit, the lowest code wins. Keys are checked before mouse buttons, and
    // buttons before the wheel.
    for (int code = 1; code <= 255; ++code) {
      if (KeyHit(code) > 0 && found == 0) found = code;
    }
    if (found != 0) return found;
    for (int button = 1; button <= 3; ++button) {
      if (MouseHit(button) > 0 && found == 0) found = button;
    }
    if (found != 0) return found;
    // Any wheel movement since the wait began counts as one input.
    if (MouseZ() != wheel) return kCodeWheel;
  }
}

int PollJoystickBinding(std::array<bool, kJoyAxisCount>& axisRested) {
  if (JoystickCount() < 1) return 0;
  for (int button = 1; button <= kJoyButtonCount; ++button) {
    if (JoyHit(0, button) > 0) return button;
  }
  for (int axis = 0; axis < kJoyAxisCount; ++axis) {
    const float value = std::abs(JoyAxis(0, axis));
    const size_t i = static_cast<size_t>(axis);
    // An axis counts only after it has been seen below 0.5, so an axis already held over at the
    // start does not bind at once.
    if (value < 0.5f) axisRested[i] = true;
    if (axisRested[i] && value >= kJoyAxisBindLimit) return kCodeJoyAxisFirst + axis;
  }
  return 0;
}

int WaitForInput(int controlMode) {
  if (controlMode != 2) return WaitForInput();
  FlushKeys();
  FlushMouse();
  std::array<bool, kJoyAxisCount> axisRested{};
  if (JoystickCount() > 0) {
    for (int button = 1; button <= kJoyButtonCount; ++button) JoyHit(0, button);  // forget earlier presses
  }
  for (;;) {
    if (const int code = PollJoystickBinding(axisRested); code != 0) return code;
    // Escape cancels the wait and returns 0.
    if (KeyHit(vk::kEscape) > 0) return 0;
    WaitForEvent();
    if (AppCloseRequested()) return 0;
  }
}

std::string BindingName(int code, int controlMode, const std::array<std::string, kKeyNameCount>& keyNames) {
  if (controlMode == 2) {
    // Codes 1..kJoyButtonCount are buttons, then come the four axes. Any other code shows "-".
    if (code >= 1 && code <= kJoyButtonCount) return "Button " + std::to_string(code);
    static const char* const kAxes[kJoyAxisCount] = {"Axis X", "Axis Y", "Axis Z", "Axis R"};
    if (code >= kCodeJoyAxisFirst && code < kCodeJoyAxisFirst + kJoyAxisCount) return kAxes[code - kCodeJoyAxisFirst];
    return "-";
  }
  // Other modes look the code up in keyNames; a code outside it gives "".
  return code >= 0 && code < kKeyNameCount ? keyNames[static_cast<size_t>(code)] : "";
}
