// Whole flights in the real vx4, headless, read back from the flight trace:
// take-off, climb, turn-around, return and landing on the home airfield; a
// flight into the ground; a flight into the water; and the same input
// giving the same trace byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "mission_script_run.h"

namespace {

using mission_run::TMissionTrace;

// Flies the first level with `flight` from the mission's first frame on.
// The hangar opens on the strip: full fuel, the bomb bay, take off, and the
// cursor back where the login left it; the flight's own frames count from
// frame 4 of the mission, as the hangar's first click.
TMissionTrace Fly(const std::string& name, const std::string& flight) {
  constexpr int kHangarFrames = 4;
  std::string script = "4 click 834 502\n8 click 224 456\n12 click 786 607\n14 mouse 528 349\n";
  std::istringstream lines(flight);
  for (std::string line; std::getline(lines, line);) {
    const size_t space = line.find(' ');
    script += std::to_string(std::stoi(line.substr(0, space)) + kHangarFrames) + line.substr(space) + "\n";
  }
  TMissionTrace f = mission_run::Fly("flight_" + name, 1, script);
  EXPECT_EQ(f.exitCode, 0) << f.output;
  return f;
}

#define SKIP_WITHOUT_DATA() \
  if (!mission_run::DataBuilt()) GTEST_SKIP() << "data set not built"

TEST(FlightEndToEnd, TakeOffClimbTurnAroundReturnAndLand) {
  SKIP_WITHOUT_DATA();
  // The cursor steers the nose (it rests at 528, 349 after the login): the
  // automatic take-off, a climb to the cursor's height, the turn on the left
  // arrow, low throttle, the cursor down at the approach's height ahead, and
  // the arcade approach lands the aircraft.
  const TMissionTrace f = Fly("landing",
                              "0 shot strip.png\n305 shot gear.png\n360 shot climb.png\n494 tap 37\n500 tap 65\n"
                              "505 mouse 150 496\n506 shot turn.png\n1000 quit\n");
  ASSERT_GT(f.steps.size(), 1000u);
  EXPECT_EQ(f.At(0, "planeX"), 310);  // parked 150 px before the home strip
  EXPECT_EQ(f.At(0, "gearDown"), 1);

  const int flying = f.Find("sortieStarted", 1);
  ASSERT_GT(flying, 0);
  const int manual = f.Find("autoSequence", 0, flying);
  ASSERT_GT(manual, flying);
  EXPECT_EQ(f.At(manual, "gearDown"), 0);  // retracted on the way up
  EXPECT_EQ(f.At(manual, "engineOn"), 1);
  EXPECT_LT(f.At(manual + 150, "planeY"), 400);  // climbing towards the cursor

  const int turn = f.Find("turning", 1, manual);
  ASSERT_GT(turn, 0);
  const int back = f.Find("dir", 1, turn);
  ASSERT_GT(back, turn);
  const int approach = f.Find("autoSequence", 10, back);
  ASSERT_GT(approach, back);
  const int landed = f.Find("damageSamples", 1, approach);
  ASSERT_GT(landed, approach);
  EXPECT_EQ(f.At(landed, "sortieStarted"), 0);  // placed again
  EXPECT_EQ(f.At(landed, "planeX"), 310);
  EXPECT_EQ(f.At(landed, "hull"), 600);
  EXPECT_EQ(f.At(landed, "maxDamage"), 0);  // an unharmed aircraft
  EXPECT_EQ(f.At(landed, "sorties"), 1);    // one departure
  EXPECT_EQ(f.At(landed, "alive"), 1);
  EXPECT_EQ(f.Find("alive", 0), -1);
  EXPECT_EQ(f.At(f.Size() - 1, "planesInMission"), 3);
}

TEST(FlightEndToEnd, IntoTheGroundCostsAnAircraftAndTheSameFlightTracesAlike) {
  SKIP_WITHOUT_DATA();
  // Held low by the cursor, the aircraft flies into the headquarters beyond
  // the airfield, goes down in a spin and hits the ground.
  const std::string script = "13 mouse 700 508\n418 shot spin.png\n498 shot wreck.png\n1078 quit\n";
  const TMissionTrace f = Fly("ground", script);
  ASSERT_GT(f.steps.size(), 1000u);
  const int spin = f.Find("goingDown", 1);
  ASSERT_GT(spin, 0);
  const int dead = f.Find("alive", 0, spin);
  ASSERT_GT(dead, spin);
  EXPECT_EQ(f.At(dead, "planesInMission"), 2);
  EXPECT_EQ(f.At(dead, "fuel"), 0);
  EXPECT_EQ(f.At(dead, "bombs"), 0);
  const int next = f.Find("alive", 1, dead);
  ASSERT_GT(next, dead);
  EXPECT_NEAR(f.At(next, "missionTime") - f.At(dead, "missionTime"), 5000, 30);  // "PLANE_DEAD"
  EXPECT_EQ(f.At(next, "planeX"), 310);
  EXPECT_EQ(f.At(next, "hull"), 600);
  EXPECT_EQ(f.At(next, "planesInMission"), 2);
  EXPECT_EQ(f.At(next, "missionResult"), 0);

  const TMissionTrace again = Fly("ground_again", script);
  EXPECT_TRUE(again.steps == f.steps) << "the same input must give the same trace";
}

TEST(FlightEndToEnd, IntoTheWater) {
  SKIP_WITHOUT_DATA();
  // Level flight to the lake (world x 4230..4670), then a dive into it.
  const TMissionTrace f = Fly("water", "1438 mouse 600 650\n1678 quit\n");
  ASSERT_GT(f.steps.size(), 2000u);
  const int dead = f.Find("alive", 0);
  ASSERT_GT(dead, 0);
  EXPECT_GT(f.At(dead, "x"), 4230);
  EXPECT_LT(f.At(dead, "x"), 4670);
  EXPECT_GT(f.At(dead, "planeY"), 650 - 34);  // below the water's surface
  EXPECT_EQ(f.At(dead, "planesInMission"), 2);
}

TEST(FlightEndToEnd, KeysTypedIntoTheOpenConsoleDoNotFlyTheAircraft) {
  SKIP_WITHOUT_DATA();
  // In level flight the console opens (the key left of 1) and "dadad"
  // is typed: with the keys reaching the aircraft the throttle would jump
  // high, low, high, low, high. Closed again, S and A set medium, then low.
  std::string script = "470 tap 192\n";
  int frame = 480;
  for (const char c : std::string("dadad")) {
    const int code = c - 'a' + 'A';
    script += std::to_string(frame) + " tap " + std::to_string(code) + "\n";
    script += std::to_string(frame) + " text " + std::string(1, c) + "\n";
    frame += 4;
  }
  script += "560 tap 192\n580 tap 83\n600 tap 65\n700 quit\n";
  const TMissionTrace f = Fly("console_keys", script);
  const int flying = f.Find("sortieStarted", 1);
  const int manual = f.Find("autoSequence", 0, flying);
  ASSERT_GT(manual, flying);
  int changes = 0;
  for (int i = manual + 1; i < f.Size(); ++i)
    if (f.At(i, "throttle") != f.At(i - 1, "throttle")) ++changes;
  EXPECT_LE(changes, 2) << "typed letters changed the throttle";
  EXPECT_EQ(f.At(f.Size() - 1, "throttle"), 0) << "the closed console gives the keys back";
  EXPECT_EQ(f.At(f.Size() - 1, "engineOn"), 1);
}

}  // namespace
