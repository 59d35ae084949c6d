/*
 * Pins the weapon rules to fixed numbers: steps of steady heat until each gun's spread caps, the
 * camera axis per heading and pitch, and photo gain against distance and angle off that axis.
 */
#include <gtest/gtest.h>

#include "world/weapon_rules.h"

namespace {

// Steps of sustained fire until the spread reaches its cap.
int StepsToCap(float heatPerStep, float cap) {
  float heat = 0;
  int steps = 0;
  // Stops at the first step whose heat gives the full cap; for 0.5 per step that is heat 61 after
  // 122 steps.
  while (GunSpread(heat, cap) < cap) {
    heat += heatPerStep;
    ++steps;
  }
  return steps;
}

TEST(WeaponRulesTest, SustainedFireSpreadsUpToEachGunsCap) {
  EXPECT_EQ(StepsToCap(0.5f, 3), 122);  // 7.62 mm: about 1.6 s
  EXPECT_EQ(StepsToCap(1.5f, 6), 82);   // 23 mm: about 1.1 s
  EXPECT_EQ(GunSpread(-3, 3), 0);
  EXPECT_EQ(GunSpread(1000, 6), 6);
}

TEST(WeaponRulesTest, CameraLooksDownAndForwardsOnBothHeadings) {
  EXPECT_FLOAT_EQ(CameraAxis(0, 0), 337.5f);  // right: 22.5 degrees below the nose
  EXPECT_FLOAT_EQ(CameraAxis(1, 0), 202.5f);  // left
  EXPECT_FLOAT_EQ(CameraAxis(0, -30), 7.5f);  // nose up
}

TEST(WeaponRulesTest, PhotoGainFallsWithDistanceAndOffAxis) {
  struct Case {
    const char* what;
    int dx, dy;
    float axis, gain;
  } const cases[] = {
      {"close and centred", 1, 0, 0, 479.0f / 360},
      {"240 px on the axis", 240, 0, 0, 240.0f / 360},
      {"half way to the cone edge", 300, 0, 11.25f, 180.0f / 360 * 0.5f},
      {"beyond 480 px", 481, 0, 0, 0},
      {"outside the cone", 100, 100, 0, 0},
      {"nose up: the cone crosses 0 degrees", 100, -9, 7.5f, (480 - 100.404f) / 360 * (22.5f - 12.642f) / 22.5f},
  };
  // Expected gain is (480 - distance) / 360 times (22.5 - degrees off axis) / 22.5; (100, -9)
  // points about 354.86 degrees, 12.642 from an axis of 7.5 across 0.
  for (const Case& c : cases) EXPECT_NEAR(PhotoGain(c.dx, c.dy, c.axis), c.gain, 1e-4) << c.what;
}

}  // namespace
