// Recorded flights replayed by the real vx4, headless, and checked through
// the flight trace. A replay in tests/data/replays is the input of one
// mission from its first frame on; its name starts with the level's place
// in the title screen's list ("03_won.txt" flies the third level).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mission_script_run.h"

namespace fs = std::filesystem;

namespace {

using mission_run::TargetStates;
using mission_run::TMissionTrace;

TMissionTrace Replay(const std::string& name) {
  const std::string flight = mission_run::ReadText(fs::path(VX4_TEST_DATA_DIR) / "replays" / (name + ".txt"));
  EXPECT_FALSE(flight.empty()) << name;
  return mission_run::Fly("replay_" + name, std::atoi(name.c_str()), flight);
}

#define SKIP_WITHOUT_DATA() \
  if (!mission_run::DataBuilt()) GTEST_SKIP() << "data set not built"

class WonMission : public ::testing::TestWithParam<const char*> {};

TEST_P(WonMission, EveryTargetIsAchievedAndStaysSo) {
  SKIP_WITHOUT_DATA();
  const TMissionTrace f = Replay(GetParam());
  ASSERT_EQ(f.exitCode, 0) << f.output;
  ASSERT_GT(f.Size(), 0);
  const std::vector<int> achieved{1, 1, 1};
  EXPECT_EQ(TargetStates(f.steps.front()), (std::vector<int>{0, 0, 0}));
  const int won = f.FindIf([&](const std::string& s) { return TargetStates(s) == achieved; });
  ASSERT_GT(won, 0) << "last step: " << f.steps.back();
  EXPECT_EQ(f.At(won, "targetsAchieved", "liveCounters"), 3);
  EXPECT_EQ(f.At(won, "targetsFailed", "liveCounters"), 0);
  EXPECT_EQ(f.FindIf([&](const std::string& s) { return TargetStates(s) != achieved; }, won), -1)
      << "a decided target never changes";
  EXPECT_EQ(f.At(f.Size() - 1, "missionResult"), 1) << "finished from the hangar";
}

INSTANTIATE_TEST_SUITE_P(Replays, WonMission, ::testing::Values("01_won", "03_won", "08_won"));

TEST(LostMission, ThreeCrashesFailBringingThemHomeAndEndTheMission) {
  SKIP_WITHOUT_DATA();
  // The second level: take off, steer into the ground; three times.
  const TMissionTrace f = Replay("02_lost");
  ASSERT_EQ(f.exitCode, 0) << f.output;
  ASSERT_GT(f.Size(), 300);
  EXPECT_EQ(TargetStates(f.steps[300]).at(2), 0);
  const int firstCrash = f.Find("alive", 0);
  ASSERT_GT(firstCrash, 0);
  EXPECT_EQ(TargetStates(f.steps[static_cast<size_t>(firstCrash)]).at(2), 2) << "Bring every aircraft home";
  // The next aircraft stands ready, and the target stays failed.
  const int second = f.Find("alive", 1, firstCrash);
  ASSERT_GT(second, firstCrash);
  EXPECT_EQ(TargetStates(f.steps[static_cast<size_t>(second)]).at(2), 2);
  // With the last aircraft gone the mission ends as lost.
  const int last = f.Size() - 1;
  EXPECT_EQ(f.At(last, "planesInMission"), 0);
  EXPECT_EQ(f.At(last, "missionResult"), 2);
  EXPECT_EQ(f.At(last, "alive"), 0);
  EXPECT_GE(f.At(last, "targetsFailed", "liveCounters"), 1);
  EXPECT_EQ(f.At(last, "sorties", "liveCounters"), 3);
}

}  // namespace
