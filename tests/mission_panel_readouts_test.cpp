#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mission/panel_readouts.h"

namespace {

TEST(PanelReadoutsTest, LampsAndPercentagesAtTheirThresholds) {
  struct TCase {
    float value;
    TLamp lamp;
    int percent;
  };
  const TCase cases[] = {
      {0, TLamp::kRed, 0},      {25, TLamp::kRed, 25},  {25.5f, TLamp::kYellow, 26},
      {60, TLamp::kYellow, 60}, {61, TLamp::kNone, 61}, {100, TLamp::kNone, 100},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ConditionLamp(c.value, 100), c.lamp) << c.value;
    EXPECT_EQ(ConditionPercent(c.value, 100), c.percent) << c.value;
  }
  // Strengths on another scale: a quarter of 1400 is still red.
  EXPECT_EQ(ConditionLamp(350, 1400), TLamp::kRed);
  EXPECT_EQ(ConditionPercent(350, 1400), 25);
}

TEST(PanelReadoutsTest, AmmunitionMarks) {
  EXPECT_EQ(Shell23Marks(90), 46);
  EXPECT_EQ(Shell23Marks(1), 0);
  // 60 rounds of 7.62 mm: 45 in the first row, 15 in the second.
  int firstRow = 0, secondRow = 0;
  for (int i = 1; i <= 60; ++i) (Shell762Mark(i).y == 735 ? firstRow : secondRow) += 1;
  EXPECT_EQ(firstRow, 45);
  EXPECT_EQ(secondRow, 15);
  EXPECT_EQ(Shell762Mark(45), (TPanelPoint{1009, 735}));
  EXPECT_EQ(Shell762Mark(46), (TPanelPoint{857, 742}));
}

TEST(PanelReadoutsTest, LowFuelStandsOverHomeButNotElsewhere) {
  EXPECT_FALSE(LowFuel(0, 0, 10, 0.01f));     // standing above the home airfield
  EXPECT_TRUE(LowFuel(500, 0, 10, 0.01f));    // standing elsewhere, engine consuming
  EXPECT_FALSE(LowFuel(500, 0, 10, 0));       // nothing consumed: never
  EXPECT_FALSE(LowFuel(3000, 5, 10, 0.01f));  // 600 steps home, 1000 steps of fuel
  EXPECT_TRUE(LowFuel(3000, 5, 5, 0.01f));    // 600 steps home, 500 of fuel
}

TEST(PanelReadoutsTest, LowFuelWarningWaitsOneSecondOfMissionTime) {
  TLowFuelWarning warning;
  EXPECT_FALSE(warning.Update(true, 5000));
  EXPECT_EQ(warning.lowFuelSince, 5000u);
  EXPECT_FALSE(warning.Update(true, 6000));  // exactly one second: not yet
  EXPECT_TRUE(warning.Update(true, 6013));
  EXPECT_FALSE(warning.Update(false, 6026));  // stops at once
  EXPECT_EQ(warning.lowFuelSince, 0u);
  EXPECT_FALSE(warning.Update(true, 7000));  // and starts its second over again
  EXPECT_FALSE(warning.Update(true, 7900));
}

TEST(PanelReadoutsTest, GaugeAndMapMarker) {
  EXPECT_FLOAT_EQ(FuelGaugeY(20), 658);
  EXPECT_FLOAT_EQ(FuelGaugeY(10), 707);
  EXPECT_FLOAT_EQ(FuelGaugeY(-1), 756);
  EXPECT_FLOAT_EQ(MapMarkerX(0), 665);
  EXPECT_FLOAT_EQ(MapMarkerX(6144), 1025);
}

TEST(PanelReadoutsTest, AimDotsStyleTwoKeepsClearOfTheAircraft) {
  // Within 30 pixels on both axes: no dot at all.
  EXPECT_TRUE(AimDots(2, 500, 300, 530, 270).empty());
  // Far away: the dots lie on the line, none within 30 pixels on both axes.
  const auto dots = AimDots(2, 500, 300, 800, 300);
  EXPECT_EQ(dots.size(), 13u);  // i = 1 gives 20 pixels, left out
  for (const TPanelPoint& d : dots) {
    EXPECT_FLOAT_EQ(d.y, 300);
    EXPECT_GT(std::abs(d.x - 500), 30);
  }
}

TEST(PanelReadoutsTest, AimDotsOtherStylesEveryFifteenPixelsFromTheThird) {
  const auto dots = AimDots(1, 100, 100, 100, 250);  // 150 pixels straight down
  ASSERT_EQ(dots.size(), 8u);                        // i = 3..10
  EXPECT_NEAR(dots.front().y, 145, 1e-3);
  EXPECT_NEAR(dots.back().y, 250, 1e-3);
  EXPECT_NEAR(dots.back().x, 100, 1e-3);
  EXPECT_TRUE(AimDots(1, 100, 100, 120, 100).empty());
}

TEST(PanelReadoutsTest, AimDotsOfAFarAircraftStayNearTheCursor) {
  // An aircraft placed by a damaged level lies two billion pixels away: only
  // the dots that can be on the screen are made, and they end at the cursor.
  const auto dots = AimDots(1, -2147483648.0f, 300, 500, 300);
  ASSERT_FALSE(dots.empty());
  EXPECT_LE(dots.size(), 100u);
  EXPECT_NEAR(dots.back().x, 500, 15);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_TRUE(AimDots(1, bad, 300, 500, 300).empty());
}

}  // namespace
