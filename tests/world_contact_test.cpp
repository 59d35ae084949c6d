#include <gtest/gtest.h>

#include "world/contact_points.h"
#include "world/level.h"

namespace {

// A level whose ground line is `left` west of world x 500 and `right` from
// there on; no water unless a test sets it.
TLevelPtr Ground(int left, int right) {
  TLevelPtr level = std::make_unique<TLevel>();
  level->waterLevel = 0;
  level->groundY.assign(kLevelWidth, right);
  for (int x = 0; x < 500; ++x) level->groundY[static_cast<size_t>(x)] = left;
  return level;
}

TEST(GroundDistanceTest, MeasuresDownToTheGroundClampedToTheLevelAndOptionallyOnWater) {
  TLevelPtr level = Ground(550, 600);
  level->scrollX = -100;
  EXPECT_EQ(GroundDistance(*level, 500, 590.7, false), 9);  // world x 600
  EXPECT_EQ(GroundDistance(*level, 300, 560, false), -10);  // world x 400, below
  EXPECT_EQ(GroundDistance(*level, -300, 550, false), 0);   // left of the level: world x 0
  EXPECT_EQ(GroundDistance(*level, 9000, 600, false), 0);   // right of it: the last column
  level->waterLevel = 30;                                   // surface at 620, ground below it at 640 from x 500
  level->groundY.assign(kLevelWidth, 640);
  level->groundY[0] = 600;
  EXPECT_EQ(GroundDistance(*level, 500, 610, false), 30);
  EXPECT_EQ(GroundDistance(*level, 500, 610, true), 10);
  EXPECT_EQ(GroundDistance(*level, -300, 590, true), 10);  // dry ground above the water stays ground
}

TEST(ContactPointsTest, SetupAndMirrorSwapThePointsThroughTheHandle) {
  TContactPoints c;
  c.SetupPoints(-18.7f, 4, 13, 11);
  EXPECT_EQ(c.pointA.offset.x, -18);
  EXPECT_NEAR(c.pointA.radius, 19.12f, 0.01f);
  EXPECT_NEAR(c.pointB.bearing, 40.24f, 0.01f);
  c.MirrorPoints();
  EXPECT_EQ(c.pointA.offset.x, -13);
  EXPECT_EQ(c.pointA.offset.y, -11);
  EXPECT_EQ(c.pointB.offset.x, 18);
  EXPECT_EQ(c.pointB.offset.y, -4);
  TContactPoints single;
  single.SetupPoints(5, 6, 0, 0, true);
  single.MirrorPoints();
  EXPECT_EQ(single.pointA.offset.x, 5);
}

struct SettleCase {
  const char* what;
  int left, right;  // ground west and east of x 500
  double y;
  double wantY;
  float wantAngle;
  int wantA, wantB;
};

TEST(ContactPointsTest, SettleStepsTowardsRestingOnBothPoints) {
  // A unit at screen x 500 with its points 20 px left and right, 10 px down.
  const SettleCase cases[] = {
      {"both in the air: drops a step", 600, 600, 500, 502, 0, 0, 0},
      {"both below: rises a step", 600, 600, 595, 593, 0, 1, 1},
      {"both touching: stays", 600, 600, 590, 590, 0, 1, 1},
      {"only the left point down: lifts a step, right point swings down", 600, 620, 592, 590, 2, 0, 0},
      {"only the right point down: lifts a pixel, left point swings down", 620, 600, 592, 591, -2, 0, 1},
  };
  for (const SettleCase& c : cases) {
    SCOPED_TRACE(c.what);
    TLevelPtr level = Ground(c.left, c.right);
    TContactPoints points;
    points.SetupPoints(-20, 10, 20, 10);
    float angle = 0;
    double x = 500, y = c.y;
    points.Settle(*level, 2, angle, x, y, false);
    EXPECT_DOUBLE_EQ(y, c.wantY);
    EXPECT_FLOAT_EQ(angle, c.wantAngle);
    EXPECT_DOUBLE_EQ(x, 500);
    EXPECT_EQ(points.pointA.contact, c.wantA);
    EXPECT_EQ(points.pointB.contact, c.wantB);
  }
}

// One point resting exactly on the ground must not leave the other hanging:
// both wheels come down, whichever way the points are laid out.
TEST(ContactPointsTest, SettleBringsTheSecondPointDownWhenTheFirstJustTouches) {
  TLevelPtr level = Ground(600, 612);
  for (bool mirrored : {false, true}) {
    TContactPoints points;
    if (mirrored)
      points.SetupPoints(20, 10, -20, 10);
    else
      points.SetupPoints(-20, 10, 20, 10);
    float angle = 0;
    double x = 500, y = 590;  // the left point stands exactly on the ground
    for (int i = 0; i < 60 && !(points.pointA.contact && points.pointB.contact); ++i)
      points.Settle(*level, 1, angle, x, y, false);
    EXPECT_TRUE(points.pointA.contact && points.pointB.contact) << mirrored << " angle " << angle << " y " << y;
  }
}

TEST(ContactPointsTest, SingleSettlesThePixelUnderTheHandle) {
  struct {
    double y, wantY;
    int wantContact;
  } const cases[] = {{597, 598, 0}, {599, 600, 1}, {600, 600, 1}, {603, 602, 1}};
  TLevelPtr level = Ground(600, 600);
  for (const auto& c : cases) {
    TContactPoints point;
    point.SetupPoints(7, 7, 0, 0, true);  // the offset does not move a single point
    float angle = 30;
    double x = 500, y = c.y;
    point.Settle(*level, 5, angle, x, y, false);
    EXPECT_DOUBLE_EQ(y, c.wantY) << c.y;
    EXPECT_EQ(point.pointA.contact, c.wantContact) << c.y;
    EXPECT_FLOAT_EQ(angle, 30);
  }
}

}  // namespace
