// Polled input: the event loop turns SDL events into key, text, mouse and
// joystick state; every query first drains the pending events so it sees the
// newest state. The harness feeds the same Input*Event functions.
#include "gfx/input.h"

#include <SDL.h>

#include <array>
#include <vector>

#include "gfx/keymap_internal.h"
#include "gfx/platform_internal.h"

namespace {

// Key codes index the state arrays directly, so only codes 0..255 are accepted (see ValidKey).
constexpr int kKeyCount = 256;
// This is the capacity of GetChar's ring buffer. While the buffer is full, InputTextEvent drops
// new characters.
constexpr int kCharQueueSize = 256;
constexpr int kMouseButtons = 3;
constexpr int kJoyButtons = 16;

// chars is a ring buffer: charHead is the oldest entry and charCount the number queued, so the
// next write goes to (charHead + charCount) % 256. hits counts presses per key since that key's
// last KeyHit.
struct TKeyboard {
  std::array<bool, kKeyCount> down{};
  std::array<int, kKeyCount> hits{};
  std::array<int, kCharQueueSize> chars{};
  int charHead = 0;
  int charCount = 0;
};

struct TMouse {
  // z is the sum of every wheel delta since startup or the last ResetInput, not a per-frame
  // amount.
  int x = 0, y = 0, z = 0;
  std::array<bool, kMouseButtons + 1> down{};  // index 1..3
  std::array<int, kMouseButtons + 1> hits{};
};

// device is always open; pad is also open for mapped pads. id is SDL's instance id, which device
// events carry. JoystickAt instead takes the position in the joysticks vector. hits counts presses
// per game button, at index button - 1.
struct TJoystick {
  SDL_Joystick* device = nullptr;
  // Set for pads SDL's game-controller database knows: their buttons and
  // axes are read through its mapping, in the standard order below.
  SDL_GameController* pad = nullptr;
  SDL_JoystickID id = -1;
  std::array<int, kJoyButtons> hits{};
};

// A known pad's buttons as game buttons 1..16: the face buttons, the
// shoulders, back and start, the stick clicks, guide and the extra button,
// then the d-pad (also read as the hat).
constexpr std::array<SDL_GameControllerButton, kJoyButtons> kPadButtons = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// A known pad's axes x, y, z, r, u, v: the left stick, the right stick,
// then the two triggers (which rest at 0 and reach 1 pulled fully).
constexpr std::array<SDL_GameControllerAxis, 6> kPadAxes = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

// The game button (1..16) of a known pad's button; 0 for none.
int PadButtonNumber(int padButton) {
  // A linear search over the 16 entries, where index i gives game button i + 1: START sits at
  // index 7 and so gives button 8.
  for (size_t i = 0; i < kPadButtons.size(); ++i)
    if (kPadButtons[i] == padButton) return static_cast<int>(i) + 1;
  return 0;
}

TKeyboard keyboard;
TMouse mouse;
// Counts presses, typed characters, wheel turns, joystick presses and mouse moves to a new
// position. Releases never raise it.
uint64_t activity = 0;
// Kept in opening order. JoystickAt's device number is an index into this vector, so removing a
// device shifts every later one down by one.
std::vector<TJoystick> joysticks;

bool ValidKey(int key) { return key >= 0 && key < kKeyCount; }
bool ValidButton(int button) { return button >= 1 && button <= kMouseButtons; }

// Sets one key's state; a press counts as a hit only when the key was up.
void SetKey(int key, bool down) {
  // A second press without a release in between is not counted again.
  if (down && !keyboard.down[key]) ++keyboard.hits[key];
  keyboard.down[key] = down;
}

TJoystick* FindJoystick(SDL_JoystickID id) {
  for (TJoystick& joystick : joysticks)
    if (joystick.id == id) return &joystick;
  return nullptr;
}

void OpenJoystick(int deviceIndex) {
  // An instance that is already open is skipped, so the same device never appears twice in the
  // list.
  if (FindJoystick(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_Joystick* device = SDL_JoystickOpen(deviceIndex);
  if (!device) return;
  TJoystick joystick;
  joystick.device = device;
  joystick.id = SDL_JoystickInstanceID(device);
  // The mapping is used only when the game-controller subsystem is initialised and SDL recognises
  // this device. Otherwise the device's raw buttons and axes are read.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_IsGameController(deviceIndex))
    joystick.pad = SDL_GameControllerOpen(deviceIndex);
  joysticks.push_back(joystick);
}

void CloseDevice(TJoystick& joystick) {
  if (joystick.pad) SDL_GameControllerClose(joystick.pad);
  SDL_JoystickClose(joystick.device);
}

// The instance id is matched; an id that is not in the list is ignored.
void CloseJoystick(SDL_JoystickID id) {
  for (auto it = joysticks.begin(); it != joysticks.end(); ++it) {
    if (it->id == id) {
      CloseDevice(*it);
      joysticks.erase(it);
      return;
    }
  }
}

const TJoystick* JoystickAt(int device) {
  // Events are drained first, so a device that was just added or removed is already reflected when
  // the index is checked.
  PollSystem();
  if (device < 0 || device >= static_cast<int>(joysticks.size())) return nullptr;
  return &joysticks[static_cast<size_t>(device)];
}

// SDL numbers the middle button 2 and the right one 3.
int GameButton(uint8_t sdlButton) {
  // Left gives 1, right gives 2 and middle gives 3. Any other SDL button returns 0, and the caller
  // then ignores it.
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

// Typed text arrives as UTF-8; the game reads Latin-1, so code points above
// 255 are dropped.
void PushUtf8Text(const char* text) {
  // Each pass decodes one sequence: the lead byte gives the number of continuation bytes and its
  // own payload bits. For C3 A9, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9 (233), which is
  // kept. A result above 255 is dropped.
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned int codePoint = *p;
    int extra = 0;
    if (codePoint >= 0xF0) {
      codePoint &= 0x07;
      extra = 3;
    } else if (codePoint >= 0xE0) {
      codePoint &= 0x0F;
      extra = 2;
    } else if (codePoint >= 0xC0) {
      codePoint &= 0x1F;
      extra = 1;
    } else if (codePoint >= 0x80) {
      ++p;  // stray continuation byte
      continue;
    }
    ++p;
    bool valid = true;
    for (int i = 0; i < extra; ++i, ++p) {
      // A byte that is not a continuation byte stops decoding without being consumed, so it is
      // read again as the start of the next character. The terminating zero also ends the loop
      // this way.
      if ((*p & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      codePoint = (codePoint << 6) | (*p & 0x3F);
    }
    if (valid && codePoint <= 255) InputTextEvent(static_cast<int>(codePoint));
  }
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  // Losing focus or being minimised suspends the app, and gaining focus or being restored resumes
  // it. Every other window event is ignored.
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      SetAppSuspended(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      SetAppSuspended(false);
      break;
    default:
      break;
  }
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      RequestClose();
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Held keys repeat; only real presses and releases change the state.
      if (event.key.repeat) break;
      // Scancodes that map to no virtual key give 0 and are dropped.
      if (int key = VirtualKeyFromScancode(event.key.keysym.scancode)) InputKeyEvent(key, event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      PushUtf8Text(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      InputMouseMoveEvent(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The position is updated before the button, so a click registers where SDL reported it even
      // if no motion event came before it.
      InputMouseMoveEvent(event.button.x, event.button.y);
      if (int button = GameButton(event.button.button))
        InputMouseButtonEvent(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      // The y value is negated when SDL reports the direction as flipped, so the same physical
      // turn gives the same sign either way.
      InputWheelEvent(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
      break;
    case SDL_JOYDEVICEADDED:
      OpenJoystick(event.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      CloseJoystick(event.jdevice.which);
      break;
    case SDL_JOYBUTTONDOWN:
      // A known pad counts its presses through the mapping (below).
      if (TJoystick* joystick = FindJoystick(event.jbutton.which);
          joystick && !joystick->pad && event.jbutton.button < kJoyButtons) {
        ++activity;
        ++joystick->hits[event.jbutton.button];
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (TJoystick* joystick = FindJoystick(event.cbutton.which); joystick && joystick->pad)
        if (int button = PadButtonNumber(event.cbutton.button)) {
          ++activity;
          // Game button n is stored at index n - 1, the same layout that JoyHit reads.
          ++joystick->hits[static_cast<size_t>(button - 1)];
        }
      break;
    default:
      break;
  }
}

}  // namespace

void PollSystem() {
  // Before the platform starts no events are read. State still changes through the Input*Event
  // calls, such as those from the harness.
  if (!PlatformStarted()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void WaitSystem() {
  // Without a window nothing would ever wake a blocking wait.
  if (PlatformStarted() && PlatformWindow()) {
    // This blocks until one event arrives, then PollSystem drains any others queued behind it.
    // Without a window it only polls and returns at once.
    SDL_Event event;
    if (SDL_WaitEvent(&event)) HandleEvent(event);
  }
  PollSystem();
}

// --- keyboard -------------------------------------------------------------

bool KeyDown(int key) {
  PollSystem();
  return ValidKey(key) && keyboard.down[key];
}

// The count is returned and reset, so two calls in a row give n, then 0.
int KeyHit(int key) {
  PollSystem();
  if (!ValidKey(key)) return 0;
  int hits = keyboard.hits[key];
  keyboard.hits[key] = 0;
  return hits;
}

int GetChar() {
  PollSystem();
  if (keyboard.charCount == 0) return 0;
  int c = keyboard.chars[keyboard.charHead];
  keyboard.charHead = (keyboard.charHead + 1) % kCharQueueSize;
  --keyboard.charCount;
  return c;
}

void FlushKeys() {
  PollSystem();
  // Held keys, pending hits and queued text are all cleared together, after the pending events
  // have been applied.
  keyboard = TKeyboard{};
}

void InputKeyEvent(int key, bool down) {
  if (!ValidKey(key)) return;
  // Only presses count as activity.
  if (down) ++activity;
  bool wasDown = keyboard.down[key];
  SetKey(key, down);
  // Typed-text fields read Enter, Backspace and Escape from the text queue.
  if (down && !wasDown && (key == vk::kEnter || key == vk::kBackspace || key == vk::kEscape)) InputTextEvent(key);
  // The generic modifier is down while either side is held. The code takes the right-hand key as
  // the code one above the left one. With both shifts down, releasing left shift leaves the
  // generic shift down.
  if (int generic = GenericModifierKey(key)) {
    int left = generic == vk::kShift ? vk::kLShift : generic == vk::kControl ? vk::kLControl : vk::kLAlt;
    SetKey(generic, keyboard.down[left] || keyboard.down[left + 1]);
  }
}

void InputTextEvent(int latin1Char) {
  ++activity;
  // Activity is raised before the range and full-queue checks, so a dropped character still
  // counts.
  if (latin1Char < 0 || latin1Char > 255 || keyboard.charCount == kCharQueueSize) return;
  // The character is written at the tail of the ring, one slot past the newest queued entry.
  keyboard.chars[(keyboard.charHead + keyboard.charCount) % kCharQueueSize] = latin1Char;
  ++keyboard.charCount;
}

// --- mouse ------------------------------------------------------------------

int MouseX() {
  PollSystem();
  return mouse.x;
}

int MouseY() {
  PollSystem();
  return mouse.y;
}

int MouseZ() {
  PollSystem();
  return mouse.z;
}

bool MouseDown(int button) {
  PollSystem();
  return ValidButton(button) && mouse.down[button];
}

int MouseHit(int button) {
  PollSystem();
  if (!ValidButton(button)) return 0;
  int hits = mouse.hits[button];
  mouse.hits[button] = 0;
  return hits;
}

void FlushMouse() {
  PollSystem();
  // The wheel position stays: callers measure it as a difference.
  mouse.down = {};
  mouse.hits = {};
}

// The logical position is set directly and does not raise activity. With a window, the real
// pointer is also warped, after the renderer's scaling converts the logical point to window
// coordinates.
void MoveMouse(int x, int y) {
  PollSystem();
  mouse.x = x;
  mouse.y = y;
  SDL_Window* window = PlatformWindow();
  SDL_Renderer* renderer = PlatformRenderer();
  if (window && renderer) {
    int windowX = 0, windowY = 0;
    SDL_RenderLogicalToWindow(renderer, static_cast<float>(x), static_cast<float>(y), &windowX, &windowY);
    SDL_WarpMouseInWindow(window, windowX, windowY);
  }
}

uint64_t InputActivity() {
  PollSystem();
  return activity;
}

void InputMouseMoveEvent(int x, int y) {
  // A move to the same spot does not count as activity.
  if (x != mouse.x || y != mouse.y) ++activity;
  mouse.x = x;
  mouse.y = y;
}

void InputMouseButtonEvent(int button, bool down) {
  if (!ValidButton(button)) return;
  if (down) ++activity;
  // A press counts as a hit only when the button was up, the same rule as SetKey.
  if (down && !mouse.down[button]) ++mouse.hits[button];
  mouse.down[button] = down;
}

void InputWheelEvent(int delta) {
  ++activity;
  mouse.z += delta;
}

// Mouse position and wheel go back to 0. Joystick devices stay open; only their hit counts are
// cleared.
void ResetInput() {
  keyboard = TKeyboard{};
  mouse = TMouse{};
  for (TJoystick& joystick : joysticks) joystick.hits = {};
}

// --- joystick ---------------------------------------------------------------

int JoystickCount() {
  PollSystem();
  return static_cast<int>(joysticks.size());
}

// The raw range maps linearly onto -1..1, with the minimum giving -1 and the maximum giving 1.
// With SDL's range -32768..32767, a raw 0 gives 32768*2/65535 - 1 ≈ 0.00002. A negative or
// unsupported axis gives 0.
float JoyAxis(int device, int axis) {
  const TJoystick* joystick = JoystickAt(device);
  if (!joystick || axis < 0) return 0;
  double value = 0;
  if (joystick->pad) {
    if (axis >= static_cast<int>(kPadAxes.size())) return 0;
    value = SDL_GameControllerGetAxis(joystick->pad, kPadAxes[static_cast<size_t>(axis)]);
  } else {
    if (axis >= SDL_JoystickNumAxes(joystick->device)) return 0;
    value = SDL_JoystickGetAxis(joystick->device, axis);
  }
  constexpr double kMin = SDL_JOYSTICK_AXIS_MIN;
  constexpr double kMax = SDL_JOYSTICK_AXIS_MAX;
  return static_cast<float>((value - kMin) * 2 / (kMax - kMin) - 1);
}

namespace {

// A known pad's d-pad as a hat position.
uint8_t PadHat(SDL_GameController* pad) {
  uint8_t hat = SDL_HAT_CENTERED;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP)) hat |= SDL_HAT_UP;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) hat |= SDL_HAT_DOWN;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) hat |= SDL_HAT_LEFT;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) hat |= SDL_HAT_RIGHT;
  return hat;
}

}  // namespace

float JoyHat(int device) {
  const TJoystick* joystick = JoystickAt(device);
  // -1 means there is no hat to read; the switch below also returns -1 when centred.
  if (!joystick || (!joystick->pad && SDL_JoystickNumHats(joystick->device) < 1)) return -1;
  int hundredths = 0;
  // Mapped pads build the hat from the d-pad buttons. Up and right together give RIGHTUP.
  // Combinations that no case matches, such as up with down, return -1. The result is a fraction
  // of a turn clockwise from up: right is 9000 / 36000 = 0.25.
  switch (joystick->pad ? PadHat(joystick->pad) : SDL_JoystickGetHat(joystick->device, 0)) {
    case SDL_HAT_UP:
      hundredths = 0;
      break;
    case SDL_HAT_RIGHTUP:
      hundredths = 4500;
      break;
    case SDL_HAT_RIGHT:
      hundredths = 9000;
      break;
    case SDL_HAT_RIGHTDOWN:
      hundredths = 13500;
      break;
    case SDL_HAT_DOWN:
      hundredths = 18000;
      break;
    case SDL_HAT_LEFTDOWN:
      hundredths = 22500;
      break;
    case SDL_HAT_LEFT:
      hundredths = 27000;
      break;
    case SDL_HAT_LEFTUP:
      hundredths = 31500;
      break;
    default:
      return -1;  // centred
  }
  return static_cast<float>(hundredths) / 36000.0f;
}

// Bit i stands for game button i + 1. Mapped pads use the standard order above; raw joysticks use
// SDL's numbering, limited to the first 16 buttons.
uint32_t JoyButtons(int device) {
  const TJoystick* joystick = JoystickAt(device);
  if (!joystick) return 0;
  uint32_t bits = 0;
  if (joystick->pad) {
    for (size_t i = 0; i < kPadButtons.size(); ++i)
      if (SDL_GameControllerGetButton(joystick->pad, kPadButtons[i])) bits |= 1u << i;
    return bits;
  }
  int count = SDL_JoystickNumButtons(joystick->device);
  for (int i = 0; i < kJoyButtons && i < count; ++i)
    if (SDL_JoystickGetButton(joystick->device, i)) bits |= 1u << i;
  return bits;
}

int JoyHit(int device, int button) {
  // The device index is checked again here because JoystickAt's result is not kept. Button n reads
  // index n - 1 and clears it.
  JoystickAt(device);  // drains the events that count the hits
  if (device < 0 || device >= static_cast<int>(joysticks.size()) || button < 1 || button > kJoyButtons) return 0;
  int& hits = joysticks[static_cast<size_t>(device)].hits[static_cast<size_t>(button - 1)];
  int result = hits;
  hits = 0;
  return result;
}

// Every device is closed and the list emptied, so JoystickCount returns 0 until SDL reports
// devices again.
void CloseJoysticks() {
  for (TJoystick& joystick : joysticks) CloseDevice(joystick);
  joysticks.clear();
}
