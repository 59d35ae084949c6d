#pragma once
// The screen: one 1024 x 768 back buffer that every drawing call renders
// into through a software renderer, and (in the game) a window or full-screen
// display that PresentFrame shows it in, letterboxed.
#include <cstdint>

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

struct TGraphicsMode {
  int width = 0;
  int height = 0;
  int depth = 0;
  int hertz = 0;
};

// Starts the platform (video, events, joystick). Safe to call more than once.
// With headless set (or VX4_HEADLESS in the environment) no window is ever
// opened: drawing, screenshots and scripted input still work.
bool InitPlatform(bool headless = false);
bool IsHeadless();
void ShutdownPlatform();

// Depth 0 opens a width x height window; 16, 24 or 32 full screen at that
// depth and refresh rate. False when the mode cannot be set.
bool OpenGraphics(int width, int height, int depth, int hertz);
void EndGraphics();
bool GraphicsOpen();
// Refresh rate the opened graphics report (60 for a window whose display
// does not say).
int GraphicsHertz();

int CountGraphicsModes();
TGraphicsMode GetGraphicsMode(int index);
// A zero argument matches anything.
bool GraphicsModeExists(int width, int height, int depth, int hertz);

void SetWindowTitle(const char* title);
void ShowSystemPointer(bool show);

void ClearScreen();
// Shows the back buffer: sync 1 waits for the vertical blank, 0 does not,
// -1 paces frames in software to the refresh rate given at open.
void PresentFrame(int sync);
// Number of PresentFrame calls since the platform started.
uint64_t FrameCount();

// True while the window has lost the focus (the application is suspended).
bool AppSuspended();
// True once the player closed the window (or a script asked to quit).
bool AppCloseRequested();
void ClearCloseRequest();
