// The platform start, the game window or full-screen display, frame
// presentation and pacing, and the display-mode list.
#include "gfx/graphics.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/backbuffer.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/platform_internal.h"
#include "gfx/render.h"
#include "gfx/timing.h"

namespace {

constexpr int kDefaultHertz = 60;

// Whole-millisecond frame intervals at a given rate: floor(1000 / hertz)
// each, plus one more millisecond whenever the collected remainder reaches
// the rate, so that `hertz` intervals add up to exactly one second.
struct TIntervalClock {
  int remainder = 0;

  uint32_t Next(int hertz) {
    int interval = 1000 / hertz;
    remainder += 1000 - hertz * interval;
    if (remainder >= hertz) {
      remainder -= hertz;
      ++interval;
    }
    return static_cast<uint32_t>(interval);
  }
};

struct TPlatform {
  bool started = false;
  bool headless = false;
  bool videoReady = false;

  bool graphicsOpen = false;
  int requestedHertz = 0;
  int reportedHertz = kDefaultHertz;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int rendererVsync = -1;  // what was last asked of the renderer; -1 nothing yet
  bool vsyncWorks = false;

  std::string title;
  bool pointerShown = true;
  bool suspended = false;
  bool closeRequested = false;
  uint64_t frames = 0;

  TIntervalClock pacing;
  uint32_t deadline = 0;
  bool pacingStarted = false;
  TIntervalClock fakeBlank;
};

TPlatform platform;

bool EnvironmentFlag(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && std::strcmp(value, "0") != 0;
}

int PacingHertz() {
  if (platform.requestedHertz > 0) return platform.requestedHertz;
  return platform.reportedHertz > 0 ? platform.reportedHertz : kDefaultHertz;
}

// SDL reports 24 bits for the 4-byte formats that full-screen 32-bit modes use.
int ModeDepth(const SDL_DisplayMode& mode) {
  return SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

bool FindDisplayMode(int width, int height, int depth, int hertz, SDL_DisplayMode* found) {
  if (!platform.videoReady) return false;
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    if ((width == 0 || mode.w == width) && (height == 0 || mode.h == height) &&
        (depth == 0 || ModeDepth(mode) == depth) && (hertz == 0 || mode.refresh_rate == hertz)) {
      if (found) *found = mode;
      return true;
    }
  }
  return false;
}

void DestroyWindow() {
  if (platform.texture) SDL_DestroyTexture(platform.texture);
  if (platform.renderer) SDL_DestroyRenderer(platform.renderer);
  if (platform.window) SDL_DestroyWindow(platform.window);
  platform.texture = nullptr;
  platform.renderer = nullptr;
  platform.window = nullptr;
  platform.rendererVsync = -1;
}

bool CreateWindow(int width, int height, int depth, int hertz) {
  SDL_Window* window = SDL_CreateWindow(platform.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_HIDDEN | (depth == 0 ? SDL_WINDOW_RESIZABLE : 0));
  if (!window) {
    std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
    return false;
  }
  platform.window = window;
  if (depth != 0) {
    // The exact mode when the display lists it, else the desktop's own mode.
    SDL_DisplayMode mode;
    Uint32 fullscreen = SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (FindDisplayMode(width, height, depth, hertz, &mode) && SDL_SetWindowDisplayMode(window, &mode) == 0)
      fullscreen = SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(window, fullscreen) != 0) {
      std::fprintf(stderr, "Cannot switch to full screen: %s\n", SDL_GetError());
      DestroyWindow();
      return false;
    }
  }
  platform.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!platform.renderer) platform.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (platform.renderer)
    platform.texture = SDL_CreateTexture(platform.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         kScreenWidth, kScreenHeight);
  if (!platform.texture) {
    std::fprintf(stderr, "Cannot create the renderer: %s\n", SDL_GetError());
    DestroyWindow();
    return false;
  }
  SDL_SetTextureScaleMode(platform.texture, SDL_ScaleModeLinear);
  // Letterboxes the back buffer in any window size and maps mouse events
  // back to back-buffer pixels.
  SDL_RenderSetLogicalSize(platform.renderer, kScreenWidth, kScreenHeight);
  SDL_ShowWindow(window);
  SDL_ShowCursor(platform.pointerShown ? SDL_ENABLE : SDL_DISABLE);

  SDL_DisplayMode shown;
  bool known = depth != 0 ? SDL_GetWindowDisplayMode(window, &shown) == 0
                          : SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &shown) == 0;
  platform.reportedHertz = known && shown.refresh_rate > 0 ? shown.refresh_rate : kDefaultHertz;
  return true;
}

void UploadBackBuffer() {
  SDL_RenderFlush(BackBufferRenderer());
  SDL_Surface* surface = BackBufferSurface();
  bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  SDL_UpdateTexture(platform.texture, nullptr, surface->pixels, surface->pitch);
  if (locked) SDL_UnlockSurface(surface);
  SDL_SetRenderDrawColor(platform.renderer, 0, 0, 0, 255);
  SDL_RenderClear(platform.renderer);
  SDL_RenderCopy(platform.renderer, platform.texture, nullptr, nullptr);
  SDL_RenderPresent(platform.renderer);
}

// Vertical sync belongs to the window's renderer; false when it cannot do it.
bool SetRendererVsync(bool on) {
  int wanted = on ? 1 : 0;
  if (platform.rendererVsync != wanted) {
    platform.rendererVsync = wanted;
    platform.vsyncWorks = SDL_RenderSetVSync(platform.renderer, wanted) == 0;
  }
  return platform.vsyncWorks;
}

// Software pacing: the deadline moves on by one frame interval; a deadline
// already passed restarts from now instead of hurrying to catch up.
void PaceFrame() {
  uint32_t now = TimeMs();
  if (!platform.pacingStarted) {
    platform.pacingStarted = true;
    platform.deadline = now;
  }
  platform.deadline += platform.pacing.Next(PacingHertz());
  auto ahead = static_cast<int32_t>(platform.deadline - now);
  if (ahead <= 0)
    platform.deadline = now;
  else
    Sleep(ahead);
}

}  // namespace

// --- shared inside the platform layer --------------------------------------

bool PlatformStarted() { return platform.started; }
SDL_Window* PlatformWindow() { return platform.window; }
SDL_Renderer* PlatformRenderer() { return platform.renderer; }
void RequestClose() { platform.closeRequested = true; }
void SetAppSuspended(bool suspended) { platform.suspended = suspended; }

// --- platform ---------------------------------------------------------------

bool InitPlatform(bool headless) {
  platform.headless = platform.headless || headless || EnvironmentFlag("VX4_HEADLESS");
  if (platform.started) return true;

  if (platform.headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  // A headless run is silent: no sound card is probed (and none complains).
  if (platform.headless && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Cannot start SDL events: %s\n", SDL_GetError());
    return false;
  }
  platform.videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!platform.videoReady && platform.headless) {
    // A headless run never needs the real display; fall back to the dummy one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    platform.videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!platform.videoReady) {
    std::fprintf(stderr, "Cannot start SDL video: %s\n", SDL_GetError());
    if (!platform.headless) {
      SDL_QuitSubSystem(SDL_INIT_EVENTS);
      return false;
    }
  }
  // Game pads are optional: the game plays without them. Pads SDL's
  // game-controller database knows read in the standard layout.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "No game controller support: %s\n", SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) std::fprintf(stderr, "No joystick support: %s\n", SDL_GetError());
  }
  if (platform.videoReady) SDL_StartTextInput();
  platform.started = true;

  if (const char* script = std::getenv("VX4_SCRIPT"); script && *script) {
    UseFakeClock(true);
    // An unreadable script leaves an empty one, which asks to close at once:
    // an automated run must never hang waiting for input.
    LoadInputScript(script);
  } else if (EnvironmentFlag("VX4_FAKE_CLOCK")) {
    UseFakeClock(true);
  }
  return true;
}

bool IsHeadless() { return platform.headless; }

void ShutdownPlatform() {
  if (!platform.started) return;
  EndGraphics();
  CloseJoysticks();
  if (platform.videoReady) SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  platform.started = false;
  platform.videoReady = false;
}

// --- graphics ---------------------------------------------------------------

bool OpenGraphics(int width, int height, int depth, int hertz) {
  if (depth != 0 && depth != 16 && depth != 24 && depth != 32) return false;
  if (width <= 0 || height <= 0 || hertz < 0) return false;
  EndGraphics();
  platform.requestedHertz = hertz;
  platform.reportedHertz = hertz > 0 ? hertz : kDefaultHertz;
  platform.pacingStarted = false;
  platform.pacing = {};
  platform.fakeBlank = {};
  if (!platform.headless) {
    if (!platform.videoReady || !CreateWindow(width, height, depth, hertz)) return false;
  }
  platform.graphicsOpen = true;
  return true;
}

void EndGraphics() {
  DestroyWindow();
  platform.graphicsOpen = false;
}

bool GraphicsOpen() { return platform.graphicsOpen; }

int GraphicsHertz() { return platform.reportedHertz > 0 ? platform.reportedHertz : kDefaultHertz; }

int CountGraphicsModes() { return platform.videoReady ? SDL_GetNumDisplayModes(0) : 0; }

TGraphicsMode GetGraphicsMode(int index) {
  SDL_DisplayMode mode;
  if (!platform.videoReady || SDL_GetDisplayMode(0, index, &mode) != 0) return {};
  return {mode.w, mode.h, ModeDepth(mode), mode.refresh_rate};
}

bool GraphicsModeExists(int width, int height, int depth, int hertz) {
  return FindDisplayMode(width, height, depth, hertz, nullptr);
}

void SetWindowTitle(const char* title) {
  platform.title = title ? title : "";
  if (platform.window) SDL_SetWindowTitle(platform.window, platform.title.c_str());
}

void ShowSystemPointer(bool show) {
  platform.pointerShown = show;
  if (platform.window) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void ClearScreen() {
  if (DrawingSkipped()) return;
  SDL_Renderer* renderer = BackBufferRenderer();
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);  // the whole buffer, whatever the clip rectangle
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

void PresentFrame(int sync) {
  bool vsyncDone = false;
  if (platform.window) {
    vsyncDone = SetRendererVsync(sync > 0 && !FakeClockOn());
    UploadBackBuffer();
  }
  if (sync < 0) {
    PaceFrame();
  } else if (sync > 0) {
    // Without a display that waits for the blank, wait as long as one would.
    if (FakeClockOn())
      AdvanceClock(platform.fakeBlank.Next(PacingHertz()));
    else if (!vsyncDone)
      PaceFrame();
  } else if (FakeClockOn()) {
    AdvanceClock(1);  // time still passes between unpaced frames
  }
  ++platform.frames;
  RunScriptFrame(platform.frames);
}

uint64_t FrameCount() { return platform.frames; }

bool AppSuspended() {
  PollSystem();
  return platform.suspended;
}

bool AppCloseRequested() {
  PollSystem();
  return platform.closeRequested;
}

void ClearCloseRequest() { platform.closeRequested = false; }
