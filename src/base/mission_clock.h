#pragma once
// The mission clock. The simulation advances in fixed steps of 1000/75 ms
// (13 whole milliseconds each on the integer clock), at most seven per drawn
// frame; a slower frame skips the time beyond them rather than catching up.
// The clock stands still while modal screens are open: a modal screen adds
// the real time it spent to frameStart, so it never counts as mission time.
#include <cstdint>
#include <functional>

constexpr float kStep = 1000.0f / 75.0f;  // ms per simulation step
constexpr int kMaxStepsPerFrame = 7;

extern uint32_t missionTime;     // ms of mission played
extern uint32_t frameStart;      // real time the current frame began
extern uint32_t simulatedUntil;  // real time up to which steps were taken
extern int updatesThisSecond;
extern int framesThisSecond;
extern int framesPerSecond;  // frames drawn in the last full second

// At the start of the flight: one step is due at once, no mission time yet.
void StartMissionClock(uint32_t now);

// After a pause the simulation owes nothing: one step is due at once.
void SkipUnsimulatedTime(uint32_t now);

// Ms of real time not yet simulated (negative when the steps ran ahead).
int32_t UnsimulatedMs(uint32_t now);

// Takes the steps due at `now`, calling `update` once per step, and returns
// how many were taken (0..7).
int RunFrameSteps(uint32_t now, const std::function<void()>& update);

// Counts a drawn frame; framesPerSecond takes the count of each full second.
void CountFrame(uint32_t now);

// Ends a frame: the time since frameStart (less any modal screens) becomes
// mission time.
void EndFrameClock(uint32_t now);
