#include "mission/panel_readouts.h"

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

int Shell23Marks(int rounds) { return rounds * 23 / 45; }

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
  const int n = static_cast<int>(std::sqrt(dx * dx + dy * dy)) / kAimDotSpacing;
  const float a = std::atan2(dy, dx);
  const float stepX = kAimDotSpacing * std::cos(a);
  const float stepY = kAimDotSpacing * std::sin(a);
  for (int i = 3; i <= n; ++i) dots.push_back({ax + static_cast<float>(i) * stepX, ay + static_cast<float>(i) * stepY});
  return dots;
}
