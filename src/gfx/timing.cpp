// The clock (real or the harness's) and trigonometry in degrees.
#include "gfx/timing.h"

#include <SDL.h>

#include <cmath>
#include <ctime>
#include <numbers>

#include "gfx/harness.h"
#include "gfx/platform_internal.h"

namespace {

bool fakeClockOn = false;
uint32_t fakeClockMs = 0;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

void UseFakeClock(bool on, uint32_t startMs) {
  fakeClockOn = on;
  fakeClockMs = startMs;
}

bool FakeClockOn() { return fakeClockOn; }

// Unsigned arithmetic: the clock wraps at 2^32 exactly as the real one does.
void AdvanceClock(uint32_t ms) { fakeClockMs += ms; }

uint32_t FakeClockNow() { return fakeClockMs; }

uint32_t TimeMs() {
  if (fakeClockOn) return fakeClockMs;
  // The system's millisecond counter (time since boot), not the time since
  // the library started: the start-up seed is taken from it, and a counter
  // that starts near zero at every start would seed nearly the same series.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                               static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void Sleep(int ms) {
  if (ms < 0) return;
  if (fakeClockOn) {
    AdvanceClock(static_cast<uint32_t>(ms));
    return;
  }
  SDL_Delay(static_cast<Uint32>(ms));
}

double SinDeg(double deg) { return std::sin(deg * kRadiansPerDegree); }
double CosDeg(double deg) { return std::cos(deg * kRadiansPerDegree); }
double Atan2Deg(double y, double x) { return std::atan2(y, x) / kRadiansPerDegree; }
