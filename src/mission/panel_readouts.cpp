#include "mission/panel_readouts.h"

#include <algorithm>
#include <cmath>

#include "world/level_records.h"

namespace {
constexpr float kRedShare = 0.25f;
constexpr float kYellowShare = 0.6f;
constexpr int kFirstRow762 = 45;
constexpr uint32_t kLowFuelDelayMs = 1000;
constexpr float kFullTank = 20;
constexpr int kAimDotSpacing = 15;
constexpr float kAimClearance = 30;
// Dots along the screen's diagonal (1280 pixels), with one to spare.
constexpr int64_t kAimDotsOnScreen = 1280 / kAimDotSpacing + 1;
}  // namespace

TLamp ConditionLamp(float value, float full) {
  if (value <= kRedShare * full) return TLamp::kRed;
  if (value <= kYellowShare * full) return TLamp::kYellow;
  return TLamp::kNone;
}

int ConditionPercent(float value, float full) {
  if (full <= 0) return 0;
  return static_cast<int>(100.0f * value / full + 0.5f);
}

int Shell23Marks(int rounds) { return static_cast<int>(int64_t{rounds} * 23 / 45); }

TPanelPoint Shell762Mark(int i) {
  if (i <= kFirstRow762) return {static_cast<float>(877 + 3 * (i - 1)), 735};
  return {static_cast<float>(857 + 3 * (i - 46)), 742};
}

bool LowFuel(float distanceHome, float speed, float fuel, float fuelPerStep) {
  return distanceHome * fuelPerStep > fuel * speed;
}

bool TLowFuelWarning::Update(bool lowFuel, uint32_t missionTime) {
  if (!lowFuel) {
    lowFuelSince = 0;
    return false;
  }
  if (lowFuelSince == 0) {
    lowFuelSince = missionTime;
    return false;
  }
  return missionTime - lowFuelSince > kLowFuelDelayMs;
}

float FuelGaugeY(float fuel) { return fuel > 0 ? 756.0f - 98.0f * fuel / kFullTank : 756.0f; }

float MapMarkerX(float worldX) { return 665.0f + 360.0f * worldX / static_cast<float>(kLevelWidth); }

std::vector<TPanelPoint> AimDots(int style, float ax, float ay, int mouseX, int mouseY) {
  std::vector<TPanelPoint> dots;
  const float dx = static_cast<float>(mouseX) - ax;
  const float dy = static_cast<float>(mouseY) - ay;
  if (style == 2) {
    for (int i = 1; i <= 14; ++i) {
      const float px = static_cast<float>(i) * dx / 15.0f;
      const float py = static_cast<float>(i) * dy / 15.0f;
      if (std::abs(px) > kAimClearance || std::abs(py) > kAimClearance) dots.push_back({ax + px, ay + py});
    }
    return dots;
  }
  const double distance = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  if (!std::isfinite(distance)) return dots;
  const int64_t n = static_cast<int64_t>(std::min(distance, 1e15)) / kAimDotSpacing;
  // The cursor is on the screen, so a dot farther from it than the screen's
  // diagonal is off it: an aircraft far away leaves only the dots near the
  // cursor to draw.
  const int64_t first = std::max<int64_t>(3, n - kAimDotsOnScreen);
  const float a = std::atan2(dy, dx);
  const float stepX = kAimDotSpacing * std::cos(a);
  const float stepY = kAimDotSpacing * std::sin(a);
  // In double: far out a float step would miss the cursor by hundreds of pixels.
  for (int64_t i = first; i <= n; ++i)
    dots.push_back({static_cast<float>(ax + static_cast<double>(i) * stepX),
                    static_cast<float>(ay + static_cast<double>(i) * stepY)});
  return dots;
}
