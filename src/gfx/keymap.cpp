// Scancodes name physical positions, so the game's controls stay where they
// are on any layout; the codes are those a US keyboard reports on Windows.
#include <array>

#include "gfx/input.h"
#include "gfx/keymap_internal.h"

namespace {

// One physical key and the virtual-key code it reports.
struct TKeyPair {
  SDL_Scancode scancode;
  int virtualKey;
};

// Keys whose codes follow no run; BuildTable applies them last, so they win over the runs. Several
// scancodes may share a code, as both Enter keys do.
constexpr TKeyPair kFixedKeys[] = {
    {SDL_SCANCODE_RETURN, vk::kEnter},
    {SDL_SCANCODE_ESCAPE, vk::kEscape},
    {SDL_SCANCODE_BACKSPACE, vk::kBackspace},
    {SDL_SCANCODE_TAB, vk::kTab},
    {SDL_SCANCODE_SPACE, vk::kSpace},
    {SDL_SCANCODE_PAUSE, vk::kPause},
    {SDL_SCANCODE_CAPSLOCK, vk::kCapsLock},
    {SDL_SCANCODE_GRAVE, vk::kBacktick},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_NONUSHASH, 220},  // ISO key beside Enter, where US has backslash
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_INSERT, vk::kInsert},
    {SDL_SCANCODE_DELETE, vk::kDelete},
    {SDL_SCANCODE_HOME, vk::kHome},
    {SDL_SCANCODE_END, vk::kEnd},
    {SDL_SCANCODE_PAGEUP, vk::kPageUp},
    {SDL_SCANCODE_PAGEDOWN, vk::kPageDown},
    {SDL_SCANCODE_LEFT, vk::kLeft},
    {SDL_SCANCODE_UP, vk::kUp},
    {SDL_SCANCODE_RIGHT, vk::kRight},
    {SDL_SCANCODE_DOWN, vk::kDown},
    {SDL_SCANCODE_PRINTSCREEN, vk::kPrintScreen},
    {SDL_SCANCODE_SCROLLLOCK, vk::kScrollLock},
    {SDL_SCANCODE_NUMLOCKCLEAR, vk::kNumLock},
    {SDL_SCANCODE_KP_MULTIPLY, vk::kMultiply},
    {SDL_SCANCODE_KP_PLUS, vk::kAdd},
    {SDL_SCANCODE_KP_MINUS, vk::kSubtract},
    {SDL_SCANCODE_KP_PERIOD, vk::kDecimal},
    {SDL_SCANCODE_KP_DIVIDE, vk::kDivide},
    {SDL_SCANCODE_KP_ENTER, vk::kEnter},
    {SDL_SCANCODE_LSHIFT, vk::kLShift},
    {SDL_SCANCODE_RSHIFT, vk::kRShift},
    {SDL_SCANCODE_LCTRL, vk::kLControl},
    {SDL_SCANCODE_RCTRL, vk::kRControl},
    {SDL_SCANCODE_LALT, vk::kLAlt},
    {SDL_SCANCODE_RALT, vk::kRAlt},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
};

// A table indexed by scancode; entries nothing sets stay 0, the "no code" answer. Letters take
// their upper-case character code: SDL_SCANCODE_A + 2 gives 'C', 67.
std::array<int, SDL_NUM_SCANCODES> BuildTable() {
  std::array<int, SDL_NUM_SCANCODES> table{};
  for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = 'A' + i;
  // SDL orders the digit row 1..9, 0.
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = '1' + i;
  table[SDL_SCANCODE_0] = '0';
  // Keypad 1..9 run after kNumpad0: KP_5 (i = 4) gives 96 + 1 + 4 = 101; KP_0 is set on its own
  // because SDL lists it after 9.
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_KP_1 + i] = vk::kNumpad0 + 1 + i;
  table[SDL_SCANCODE_KP_0] = vk::kNumpad0;
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = vk::kF1 + i;
  // F13 onwards continue past F12: F13 gives 124.
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F13 + i] = vk::kF12 + 1 + i;
  for (const TKeyPair& pair : kFixedKeys) table[pair.scancode] = pair.virtualKey;
  return table;
}

}  // namespace

int VirtualKeyFromScancode(SDL_Scancode scancode) {
  // Built once, on the first call; C++ makes this initialisation thread-safe.
  static const std::array<int, SDL_NUM_SCANCODES> table = BuildTable();
  // Out-of-range scancodes return 0 instead of indexing past the table.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return table[scancode];
}

// Folds a side-specific modifier into its generic code, e.g. kRControl (163) gives kControl (17);
// any other code, including the generic codes themselves, gives 0.
int GenericModifierKey(int virtualKey) {
  switch (virtualKey) {
    case vk::kLShift:
    case vk::kRShift:
      return vk::kShift;
    case vk::kLControl:
    case vk::kRControl:
      return vk::kControl;
    case vk::kLAlt:
    case vk::kRAlt:
      return vk::kAlt;
    default:
      return 0;
  }
}
