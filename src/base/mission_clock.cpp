/*
 * Keeps the fixed-step mission clock as shared globals. StartMissionClock resets it at take-off.
 * Each frame, RunFrameSteps runs the steps due since simulatedUntil, CountFrame tallies frames per
 * second, and EndFrameClock adds the frame's real time to missionTime. simulatedUntil trails real
 * time and advances 13 ms per step.
 */
#include "base/mission_clock.h"

#include <cmath>

uint32_t missionTime = 0;
uint32_t frameStart = 0;
uint32_t simulatedUntil = 0;
int updatesThisSecond = 0;
int framesThisSecond = 0;
int framesPerSecond = 0;

namespace {

uint32_t secondStart = 0;

// t + trunc(amount) as the real-valued clock arithmetic would give it; the
// clock wraps with TimeMs, so the sum is taken modulo 2^32.
uint32_t AddTruncated(uint32_t t, double amount) {
  // Floored, then wrapped through int64_t so negative amounts subtract modulo 2^32.
  // AddTruncated(5, kStep) gives 18.
  return t + static_cast<uint32_t>(static_cast<int64_t>(std::floor(amount)));
}

}  // namespace

void StartMissionClock(uint32_t now) {
  SkipUnsimulatedTime(now);
  frameStart = now;
  missionTime = 0;
  secondStart = now;
  updatesThisSecond = framesThisSecond = 0;
}

// Sets simulatedUntil to now - 14, so UnsimulatedMs is 14 and 14/13.33 + 0.5 rounds down to one
// step due.
void SkipUnsimulatedTime(uint32_t now) { simulatedUntil = AddTruncated(now, -static_cast<double>(kStep)); }

int32_t UnsimulatedMs(uint32_t now) { return static_cast<int32_t>(now - simulatedUntil); }

int RunFrameSteps(uint32_t now, const std::function<void()>& update) {
  const int32_t elapsed = UnsimulatedMs(now);
  // Rounded to the nearest step: 20 ms gives 2 steps, 19 ms gives 1, and any negative elapsed time
  // gives 0.
  const int steps = static_cast<int>(std::trunc(elapsed / static_cast<double>(kStep) + 0.5));
  int taken = 0;
  for (int i = 1; i <= steps; ++i) {
    simulatedUntil = AddTruncated(simulatedUntil, kStep);
    update();
    ++updatesThisSecond;
    ++taken;
    // After the seventh step the remaining steps are not run; their time is added at once. With 10
    // due, three steps' worth is skipped.
    if (i == kMaxStepsPerFrame) {
      simulatedUntil = AddTruncated(simulatedUntil, (steps - kMaxStepsPerFrame) * static_cast<double>(kStep));
      break;
    }
  }
  return taken;
}

void CountFrame(uint32_t now) {
  ++framesThisSecond;
  // Unsigned subtraction keeps the one-second check correct when TimeMs wraps.
  if (now - secondStart >= 1000) {
    framesPerSecond = framesThisSecond;
    framesThisSecond = 0;
    updatesThisSecond = 0;
    secondStart = now;
  }
}

// Only the time since frameStart is added, so whatever a modal screen added to frameStart never
// counts.
void EndFrameClock(uint32_t now) { missionTime += now - frameStart; }
