// The sky over "Hold the village" in the real vx4, headless, read back from
// the flight trace: the enemy bombers' raid on the village with the player
// shooting one of them down, and the transport whose paratroopers land and
// fight.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The text after the first "name": of a trace line ("" when absent).
std::string Raw(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  return at == std::string::npos ? "" : line.substr(at + key.size());
}

double Field(const std::string& line, const std::string& name) {
  const std::string rest = Raw(line, name);
  if (rest.empty()) ADD_FAILURE() << "no field " << name;
  return std::strtod(rest.c_str(), nullptr);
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

struct TFlight {
  std::vector<std::string> steps;
  template <class Pred>
  int FindIf(Pred&& pred, int from = 0) const {
    for (int i = from; i < static_cast<int>(steps.size()); ++i)
      if (pred(steps[static_cast<size_t>(i)])) return i;
    return -1;
  }
};

// Logs in with a new profile (arcade mode), picks the second level of the
// list, flies it with `flight` as the rest of the input script and returns
// the trace.
TFlight FlyVillage(const std::string& name, const std::string& flight) {
  TFlight result;
  const fs::path pak = fs::path(VX4_RUN_DIR) / "data.pak";
  if (!fs::exists(pak)) return result;
  TScratchFolder scratch("air_" + name);
  const fs::path& dir = scratch.path();
  fs::copy_file(pak, dir / "data.pak");
  std::string script = mission_run::LoginAndChoose(2);
  for (int frame = 40; frame <= 800; frame += 10) script += std::to_string(frame) + " tap 32\n";
  std::ofstream(dir / "script.txt") << script << flight;
  const std::string command = "cd '" + dir.string() +
                              "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt VX4_TRACE=trace.jsonl timeout 900 '" +
                              std::string(VX4_BINARY_DIR) + "/vx4' -w 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::string output;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) output += buf;
  const int raw = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
  std::istringstream lines(ReadFile(dir / "trace.jsonl"));
  for (std::string line; std::getline(lines, line);) result.steps.push_back(line);
  return result;
}

#define SKIP_WITHOUT_DATA() \
  if (!fs::exists(fs::path(VX4_RUN_DIR) / "data.pak")) GTEST_SKIP() << "data set not built"

}  // namespace

namespace {

// Switched off until the raid is flown again: its input frames count from
// the program's start and were tuned to the loading and the load of the
// aircraft before the hangar came; with the level's fixed load and the
// hangar's pictures loading first, the head-on pass no longer meets the
// bomber. To be re-timed from the script's "wait mission" event.
TEST(AirEndToEnd, DISABLED_BomberRaidWithOneShotDownAndParatroopersLanding) {
  SKIP_WITHOUT_DATA();
  // Under our fighter's patrol box, then up to the bombers' height, both
  // guns firing head-on at the first bomber of the raid; the transport that
  // came in at once drops its four paratroopers over the village meanwhile.
  const TFlight f =
      FlyVillage("raid", "600 mouse 700 372\n1450 mouse 700 213\n1600 button 3 down\n1880 shot raid.png\n2500 quit\n");
  ASSERT_GT(f.steps.size(), 2800u);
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
