#pragma once
// The headless harness: a controllable clock and scripted input, so screens
// and whole missions run frame by frame without a display.
//
// The real program reads these environment variables:
//   VX4_HEADLESS=1      no window; drawing goes to the back buffer only
//   VX4_SCRIPT=file     input script (below); implies the harness clock
//   VX4_FAKE_CLOCK=1    harness clock without a script
//   VX4_LOGOS=1         play the logo sequence in a scripted run too (scripted
//                       runs otherwise start at the login)
// Script lines are "FRAME COMMAND ARGS", applied after frame FRAME is shown:
//   key CODE down|up | tap CODE | text STRING | mouse X Y | button N down|up |
//   click X Y | wheel DELTA | shot FILE.png | quit
// '#' starts a comment. After the last line the program gets a close request.
#include <cstdint>
#include <string>

// Harness clock: TimeMs returns it, Sleep and frame pacing advance it.
void UseFakeClock(bool on, uint32_t startMs = 100000);
bool FakeClockOn();
void AdvanceClock(uint32_t ms);

// Loads an input script; false (with a message on stderr) when it cannot be read.
bool LoadInputScript(const std::string& path);
// Forgets the loaded script (no more scripted input or close requests).
void StopInputScript();
// Called by PresentFrame after each frame: applies the script lines due now.
void RunScriptFrame(uint64_t frame);
