#pragma once
// Inside the platform layer only: what the window, the event loop and the
// input script share.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// True once InitPlatform brought SDL's event queue up.
bool PlatformStarted();
// The game window and its renderer; null while none is open (always headless).
SDL_Window* PlatformWindow();
SDL_Renderer* PlatformRenderer();

// Window events seen by the event loop.
void RequestClose();
void SetAppSuspended(bool suspended);

// Closes the joysticks the event loop opened (at shut-down).
void CloseJoysticks();

// Harness clock value (meaningful while FakeClockOn()).
uint32_t FakeClockNow();

// One parsed line of an input script.
enum class TScriptOp { kKey, kTap, kText, kMouse, kButton, kClick, kWheel, kShot, kQuit, kWait };

struct TScriptLine {
  uint64_t frame = 0;
  int lineNumber = 0;
  TScriptOp op = TScriptOp::kQuit;
  int a = 0;  // key code, button, x, wheel delta or a wait's frame limit
  int b = 0;  // y
  bool down = false;
  std::string text;  // typed text, screenshot file or awaited event
};

// Parses a whole script; malformed lines are left out and described in
// `errors` ("line N: ...").
std::vector<TScriptLine> ParseInputScript(std::string_view text, std::vector<std::string>* errors);
