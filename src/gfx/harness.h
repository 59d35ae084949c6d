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
//   click X Y | wheel DELTA | shot FILE.png | quit | wait EVENT [LIMIT]
// '#' starts a comment. After the last line the program gets a close request.
// "wait" holds the script until the program reports EVENT (or has reported
// it since the previous wait ended; events reported after the one that ended
// the previous wait still count for the next); the frames of the lines after it count
// from the frame in which the wait ended, so a script can start counting
// when a mission starts however long the loading took. A wait that sees no
// event within LIMIT frames (default 20000) ends the script with a message.
// Events the program reports: "ready" (a mission has loaded and waits for a
// key), "mission" (its first simulation step is next), "hangar" (the hangar
// has opened) and "results" (the post-flight screen has opened).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
// Whether the frame about to be drawn is looked at: always with a window;
// headless only when a script line takes a screenshot right after it, or
// VX4_DRAW=1 asks for every frame. Headless missions skip the drawing of
// the other frames.
bool FrameWanted();
// Tells a running script or input robot that EVENT happened (nothing
// without either). Besides the events above, the screens report "login", "menu",
// "map" (a campaign stage is shown), "difficulty", "shop", "box" (a message
// box has opened) and "page" (a full-screen page with an OK button).
void ReportScriptEvent(const std::string& event);

// An input robot plays in place of a script: a program that answers the
// screens as they come up. After each shown frame it gets the events
// reported since its previous turn and may feed input through gfx/input's
// Input*Event calls. Null removes it; the robot it replaces is returned.
using TInputRobot = std::function<void(const std::vector<std::string>& events)>;
TInputRobot SetInputRobot(TInputRobot robot);
