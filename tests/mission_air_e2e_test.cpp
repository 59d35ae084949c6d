// The sky over "Hold the village" in the real vx4, headless, read back from
// the flight trace: the enemy bombers' raid on the village with the player
// shooting one of them down, and the transport whose paratroopers land and
// fight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "mission_script_run.h"

namespace {

using mission_run::Field;
using mission_run::TMissionTrace;

// The text after the first "name": of a trace line ("" when absent).
std::string Raw(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  return at == std::string::npos ? "" : line.substr(at + key.size());
}

// One side's entry of a per-side array field inside the "airUnits" object.
int AirCount(const std::string& line, const std::string& stage, int side) {
  std::string rest = Raw(Raw(line, "airUnits"), stage);
  if (rest.empty() || rest[0] != '[') {
    ADD_FAILURE() << "no air stage " << stage;
    return 0;
  }
  const char* p = rest.c_str() + 1;
  for (int i = 0; i < side; ++i) p = std::strchr(p, ',') + 1;
  return static_cast<int>(std::strtol(p, nullptr, 10));
}

// The second level of the list; it fixes the aircraft's load, so there is
// no hangar and the aircraft takes off by itself.
constexpr int kHoldTheVillage = 2;

#define SKIP_WITHOUT_DATA() \
  if (!mission_run::DataBuilt()) GTEST_SKIP() << "data set not built"

TEST(AirEndToEnd, BomberRaidWithOneShotDownAndParatroopersLanding) {
  SKIP_WITHOUT_DATA();
  // Level under our fighter's patrol box, over the transport's paratroopers
  // and under the first bomber of the raid; then a turn behind it, up to
  // its height and both guns firing from its tail.
  const TMissionTrace f =
      mission_run::Fly("air_raid", kHoldTheVillage,
                       "450 mouse 700 372\n1300 mouse 700 300\n1830 tap 37\n1830 mouse 100 300\n"
                       "1925 mouse 100 120\n1925 button 3 down\n1990 mouse 100 218\n2040 shot raid.png\n"
                       "2600 quit\n");
  ASSERT_EQ(f.exitCode, 0) << f.output;
  ASSERT_GT(f.Size(), 3200);
  // The whole raid waits at the edge; the transport comes in at once.
  EXPECT_EQ(AirCount(f.steps[0], "entering", 1), 5);
  EXPECT_EQ(AirCount(f.steps[2], "entering", 1), 4);
  EXPECT_EQ(AirCount(f.steps[0], "cruising", 0), 1);  // our fighter

  const int kill = f.FindIf([](const std::string& s) { return Field(s, "aircraftDestroyed") >= 1; });
  ASSERT_GT(kill, 0) << "the player shoots a bomber down";
  EXPECT_EQ(Field(f.steps[static_cast<size_t>(kill)], "rams"), 0);
  EXPECT_GT(Field(f.steps[static_cast<size_t>(kill)], "hits"), 10);
  const int spinning = f.FindIf([](const std::string& s) { return AirCount(s, "goingDown", 1) == 1; }, kill - 1);
  EXPECT_GE(spinning, kill - 1);
  EXPECT_LE(spinning, kill + 1);
  const int wreck = f.FindIf([](const std::string& s) { return AirCount(s, "wrecks", 1) == 1; }, spinning);
  EXPECT_GT(wreck, spinning) << "it spins down to the ground";

  const int drop = f.FindIf([](const std::string& s) { return Field(Raw(s, "combat"), "parachutes") == 4; });
  ASSERT_GT(drop, 0) << "four paratroopers under canopies";
  EXPECT_EQ(AirCount(f.steps[static_cast<size_t>(drop)], "leaving", 1), 1) << "the transport turns for home";
  const auto sideOne = [](const std::string& s) {
    const std::string alive = Raw(s, "unitsAlive");
    return std::strtol(std::strchr(alive.c_str(), ',') + 1, nullptr, 10);
  };
  // Landed paratroopers join the units as soldiers of the enemy's side.
  const long enemiesAtDrop = sideOne(f.steps[static_cast<size_t>(drop)]);
  const int landed = f.FindIf([&](const std::string& s) { return sideOne(s) >= enemiesAtDrop + 3; }, drop);
  ASSERT_GT(landed, drop) << "the paratroopers land";
  const int fighting =
      f.FindIf([](const std::string& s) { return Field(Raw(s, "groundUnits"), "engaged") >= 1; }, landed);
  EXPECT_GT(fighting, 0) << "the soldiers take up the fight";
}

}  // namespace
