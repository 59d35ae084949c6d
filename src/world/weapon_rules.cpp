/*
 * Pure functions with no shared state that turn gun heat and camera geometry into spread, axis and
 * photo-gain numbers.
 */
#include "world/weapon_rules.h"

#include <algorithm>
#include <cmath>

#include "gfx/timing.h"

namespace {
constexpr float kHeatPerDegree = 20.3f;
constexpr float kHalfCone = 22.5f;
constexpr float kCameraRange = 480;
}  // namespace

// For example, heat 40.6 gives 2 degrees; a negative heat gives 0.
float GunSpread(float heat, float cap) { return std::clamp(heat / kHeatPerDegree, 0.0f, cap); }

float CameraAxis(int dir, float angle) {
  // For example, dir 0 with angle 10 gives -32.5, which wraps to 327.5.
  float k = dir == 0 ? -angle - kHalfCone : 180 - angle + kHalfCone;
  if (k < 0) k += 360;
  return k;
}

float PhotoGain(int dx, int dy, float axis) {
  const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  float bearing = static_cast<float>(Atan2Deg(dy, dx));
  if (bearing < 0) bearing += 360;
  float off = std::abs(bearing - axis);
  if (off > 180) off = 360 - off;
  if (dist > kCameraRange || off >= kHalfCone) return 0;
  // On the axis at distance 0 the gain is 480/360 ≈ 1.33. At 240 px and 11.25 degrees off it is
  // 240/360 × 0.5 ≈ 0.33.
  return (kCameraRange - dist) / 360 * ((kHalfCone - off) / kHalfCone);
}
