// Ground units seen from the cockpit, in the real vx4 flown headless by
// input scripts and read back from the flight trace: flak that hits the
// aircraft, flak that brings it down, and a tank column that drives to its
// attack point and stops there.
#include <gtest/gtest.h>

#include <sstream>

#include "mission_script_run.h"

namespace {

using mission_run::Fly;
using mission_run::TMissionTrace;

#define SKIP_WITHOUT_DATA() \
  if (!mission_run::DataBuilt()) GTEST_SKIP() << "data set not built"

// The first level: the flak gun at x 3980 and the machine gun at 4110 on
// the east bank, the depot's machine gun at 5350.
constexpr int kRiverCrossing = 1;

// The first level opens the hangar on the strip: fill the tanks, take off
// (the hangar's own buttons), put the cursor back where the login left it,
// and shift the flight's frames to count from the take-off.
std::string ThroughTheHangar(const std::string& flight) {
  constexpr int kHangarFrames = 20;
  std::string script = "4 click 834 502\n10 click 786 607\n16 mouse 528 349\n";
  std::istringstream lines(flight);
  for (std::string line; std::getline(lines, line);) {
    const size_t space = line.find(' ');
    script += std::to_string(std::stoi(line.substr(0, space)) + kHangarFrames) + line.substr(space) + "\n";
  }
  return script;
}

TEST(GroundEndToEnd, FlakOverTheEastBankHitsHullAndEngines) {
  SKIP_WITHOUT_DATA();
  // The automatic take-off, then level flight at the cursor's height
  // (it rests where the login left it) along the whole level.
  const TMissionTrace f = Fly("flak_hits", kRiverCrossing, ThroughTheHangar("2200 quit\n"));
  ASSERT_EQ(f.exitCode, 0) << f.output;
  const int beforeFlak = f.FindIf([](const std::string& s) { return mission_run::Field(s, "x") > 3700; });
  const int pastFlak = f.FindIf([](const std::string& s) { return mission_run::Field(s, "x") > 4600; });
  ASSERT_GT(beforeFlak, 0);
  ASSERT_GT(pastFlak, beforeFlak) << "the aircraft must fly past the battery";
  EXPECT_GT(f.At(beforeFlak, "hull"), 590) << "no harm to speak of on the way";
  // Over the battery the hull and at least one engine lose health...
  EXPECT_LT(f.At(pastFlak, "hull"), f.At(beforeFlak, "hull") - 10);
  EXPECT_LT(f.At(pastFlak, "leftEngine") + f.At(pastFlak, "rightEngine"),
            f.At(beforeFlak, "leftEngine") + f.At(beforeFlak, "rightEngine"));
  // ...because the guns engaged and burst shells around it; and it flies on.
  EXPECT_GT(
      f.FindIf([](const std::string& s) { return mission_run::Field(s, "flakBursts", "combat") > 0; }, beforeFlak), 0);
  EXPECT_EQ(f.At(pastFlak, "alive"), 1);
  EXPECT_EQ(f.At(pastFlak, "goingDown"), 0);
}

TEST(GroundEndToEnd, CirclingOverTheBatteryGetsTheAircraftShotDown) {
  SKIP_WITHOUT_DATA();
  // Low over the east bank, then back and forth over the guns: a turn every
  // 150 frames, the cursor ahead in the new direction.
  std::string flight = "0 mouse 528 470\n";
  bool left = true;
  for (int frame = 1450; frame < 3300; frame += 150, left = !left)
    flight += std::to_string(frame) + (left ? " tap 37\n" : " tap 39\n") + std::to_string(frame) +
              (left ? " mouse 100 470\n" : " mouse 924 470\n");
  const TMissionTrace f = Fly("flak_down", kRiverCrossing, ThroughTheHangar(flight + "3500 quit\n"));
  ASSERT_EQ(f.exitCode, 0) << f.output;
  const int down = f.Find("goingDown", 1);
  ASSERT_GT(down, 0) << "last step: " << f.steps.back();
  // Brought down over the battery by its fire, not by the ground.
  EXPECT_GT(f.At(down, "x"), 3800);
  EXPECT_LT(f.At(down, "x"), 4500);
  EXPECT_LT(f.At(down, "planeY"), 540);
  EXPECT_LT(f.At(down, "hull"), 10);
  EXPECT_LT(f.At(down, "leftEngine") + f.At(down, "rightEngine"), 100);
  // The hull wore down pass after pass rather than in one blow.
  const int half = f.FindIf([](const std::string& s) { return mission_run::Field(s, "hull") < 300; });
  ASSERT_GT(half, 0);
  EXPECT_GT(down - half, 500);
  const int dead = f.Find("alive", 0, down);
  ASSERT_GT(dead, down);
  EXPECT_EQ(f.At(dead, "planesInMission"), 2);
}

// The second level: two enemy tanks at x 4300 and 4500 attack towards 3400
// and 3500 (22 px/s); the player stays on the ground.
constexpr int kHoldTheVillage = 2;

TEST(GroundEndToEnd, ATankColumnDrivesToItsAttackPointAndStops) {
  SKIP_WITHOUT_DATA();
  const TMissionTrace f = Fly("tank_column", kHoldTheVillage, "3600 quit\n");
  ASSERT_EQ(f.exitCode, 0) << f.output;
  ASSERT_GT(f.Size(), 3600);
  EXPECT_EQ(f.At(0, "attackers", "groundUnits"), 2);
  // They stop within 5 px of the point, 895 and 995 px away, at 22 px per
  // second of 75 steps.
  const int first =
      f.FindIf([](const std::string& s) { return mission_run::Field(s, "attackers", "groundUnits") < 2; });
  const int both = f.Find("attackers", 0, 0, "groundUnits");
  ASSERT_GT(first, 0);
  ASSERT_GT(both, first);
  EXPECT_NEAR(first, 895 / (22.0 / 75), 3);
  EXPECT_NEAR(both, 995 / (22.0 / 75), 3);
  // Once there they hold their ground for the rest of the run.
  EXPECT_EQ(f.FindIf([](const std::string& s) { return mission_run::Field(s, "attackers", "groundUnits") > 0; }, both),
            -1);
  EXPECT_LT(f.At(f.Size() - 1, "moving", "groundUnits"), f.At(0, "moving", "groundUnits"));
}

}  // namespace
