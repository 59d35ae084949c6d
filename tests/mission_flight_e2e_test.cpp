// Whole flights in the real vx4, headless, read back from the flight trace:
// take-off, climb, turn-around, return and landing on the home airfield; a
// flight into the ground; a flight into the water; and the same input
// giving the same trace byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mission_script_run.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A number field of one trace line (the first field of that name).
double Field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no field " << name;
    return 0;
  }
  return std::strtod(line.c_str() + at + key.size(), nullptr);
}

struct TFlight {
  std::string trace;
  std::vector<std::string> steps;
  const std::string& Last() const { return steps.back(); }
  // The first step from `from` on where the field has the value; -1 if none.
  int Find(const std::string& name, double value, int from = 0) const {
    for (int i = from; i < static_cast<int>(steps.size()); ++i)
      if (Field(steps[static_cast<size_t>(i)], name) == value) return i;
    return -1;
  }
  double At(int step, const std::string& name) const { return Field(steps[static_cast<size_t>(step)], name); }
};

// Logs in with a new profile (arcade mode), flies the first level with
// `flight` as the rest of the input script and returns the trace. The key
// that ends the loading screen's wait is tapped every 10 frames (it flies
// nothing); the mission starts at about frame 221.
TFlight Fly(const std::string& name, const std::string& flight) {
  TFlight result;
  const fs::path pak = fs::path(VX4_RUN_DIR) / "data.pak";
  if (!fs::exists(pak)) return result;
  TScratchFolder scratch("flight_" + name);
  const fs::path& dir = scratch.path();
  fs::copy_file(pak, dir / "data.pak");
  std::string script = mission_run::LoginAndChoose(1);
  for (int frame = 40; frame <= 800; frame += 10) script += std::to_string(frame) + " tap 32\n";
  // The hangar opens at frame 221: full fuel, the bomb bay, take off, and
  // the cursor back where the login left it.
  script += "222 click 834 502\n226 click 224 456\n230 click 786 607\n232 mouse 528 349\n";
  std::ofstream(dir / "script.txt") << script << flight;
  const std::string command = "cd '" + dir.string() +
                              "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt VX4_TRACE=trace.jsonl timeout 600 '" +
                              std::string(VX4_BINARY_DIR) + "/vx4' -w 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::string output;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) output += buf;
  const int raw = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
  result.trace = ReadFile(dir / "trace.jsonl");
  std::istringstream lines(result.trace);
  for (std::string line; std::getline(lines, line);) result.steps.push_back(line);
  return result;
}

#define SKIP_WITHOUT_DATA() \
  if (!fs::exists(fs::path(VX4_RUN_DIR) / "data.pak")) GTEST_SKIP() << "data set not built"

TEST(FlightEndToEnd, TakeOffClimbTurnAroundReturnAndLand) {
  SKIP_WITHOUT_DATA();
  // The cursor steers the nose (it rests at 528, 349 after the login): the
  // automatic take-off, a climb to the cursor's height, the turn on the left
  // arrow, low throttle, the cursor down at the approach's height ahead, and
  // the arcade approach lands the aircraft.
  const TFlight f = Fly("landing",
                        "222 shot strip.png\n527 shot gear.png\n582 shot climb.png\n716 tap 37\n722 tap 65\n"
                        "727 mouse 150 496\n728 shot turn.png\n1222 quit\n");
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
  EXPECT_EQ(f.At(static_cast<int>(f.steps.size()) - 1, "planesInMission"), 3);
}

TEST(FlightEndToEnd, IntoTheGroundCostsAnAircraftAndTheSameFlightTracesAlike) {
  SKIP_WITHOUT_DATA();
  // Held low by the cursor, the aircraft flies into the headquarters beyond
  // the airfield, goes down in a spin and hits the ground.
  const std::string script = "235 mouse 700 508\n640 shot spin.png\n720 shot wreck.png\n1300 quit\n";
  const TFlight f = Fly("ground", script);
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

  const TFlight again = Fly("ground_again", script);
  EXPECT_TRUE(again.trace == f.trace) << "the same input must give the same trace";
}

TEST(FlightEndToEnd, IntoTheWater) {
  SKIP_WITHOUT_DATA();
  // Level flight to the lake (world x 4230..4670), then a dive into it.
  const TFlight f = Fly("water", "1660 mouse 600 650\n1900 quit\n");
  ASSERT_GT(f.steps.size(), 2000u);
  const int dead = f.Find("alive", 0);
  ASSERT_GT(dead, 0);
  EXPECT_GT(f.At(dead, "x"), 4230);
  EXPECT_LT(f.At(dead, "x"), 4670);
  EXPECT_GT(f.At(dead, "planeY"), 650 - 34);  // below the water's surface
  EXPECT_EQ(f.At(dead, "planesInMission"), 2);
}

}  // namespace
