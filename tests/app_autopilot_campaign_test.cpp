// The whole campaign flown by the autopilot through the real screens of the
// real vx4, headless: from the login and the main menu's New campaign to the
// end of the war or of the reserve, in arcade and in hardcore (with the
// upgrade shop); and a campaign continued at its last stages to the victory
// page and the high-score question, answered no.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "profile/aircraft_spec.h"
#include "profile/user.h"
#include "profile/users_file.h"
#include "res/pak.h"
#include "scratch_folder.h"
#include "vx4_command.h"

namespace fs = std::filesystem;

namespace {

struct TRun {
  std::vector<std::string> stages;  // one JSON line per mission flown
  std::string end;                  // the last line: outcome and counters
  int exitCode = -1;
};

TRun Campaign(const fs::path& dir, const std::string& argument) {
  const TCommandRun command = RunVx4(dir, "-autopilot-campaign " + argument);
  TRun run;
  run.exitCode = command.exitCode;
  std::istringstream lines(command.output);
  for (std::string line; std::getline(lines, line);) {
    line += "\n";
    if (line.rfind("{\"stage\":", 0) == 0) run.stages.push_back(line);
    if (line.rfind("{\"campaign\":", 0) == 0) run.end = line;
  }
  return run;
}

int IntField(const std::string& line, const std::string& name) {
  const std::string value = JsonField(line, name);
  return value.empty() ? -1 : std::stoi(value);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The profile saved in the folder, read as the game reads it.
UserPtr SavedProfile(const fs::path& dir) {
  users.clear();
  if (LoadUsers((dir / "users.sav").string()) != TUsersLoad::Ok || users.size() != 1) return nullptr;
  UserPtr first = users.front();
  users.clear();
  return first;
}

// What every whole run shows: each mission ended with a result moved the war
// on by one month from the first, the run ended in victory or with the
// reserve used up, and the profile saved at the end holds what was printed.
void ExpectAWholeCampaign(const TRun& run, const fs::path& dir, int firstStage) {
  ASSERT_EQ(run.exitCode, 0) << run.end;
  ASSERT_FALSE(run.stages.empty());
  for (size_t i = 0; i < run.stages.size(); ++i) {
    EXPECT_EQ(IntField(run.stages[i], "stage"), firstStage + static_cast<int>(i)) << run.stages[i];
    const int result = IntField(run.stages[i], "missionResult");
    EXPECT_TRUE(result >= 1 && result <= 3) << run.stages[i];
  }
  const int reached = firstStage + static_cast<int>(run.stages.size());
  EXPECT_EQ(IntField(run.end, "stage"), reached) << run.end;
  const std::string outcome = JsonField(run.end, "campaign");
  if (outcome == "\"victory\"") {
    EXPECT_EQ(reached, 49);
  } else {
    EXPECT_EQ(outcome, "\"lost\"") << run.end;
    EXPECT_EQ(IntField(run.end, "reserve"), 0) << run.end;
    EXPECT_EQ(IntField(run.stages.back(), "reserve"), 0) << "the last mission used the reserve up";
  }
  const UserPtr saved = SavedProfile(dir);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->mission, reached);
  EXPECT_EQ(saved->counters.missionsFlown, IntField(run.end, "missionsFlown"));
  EXPECT_EQ(saved->counters.sorties, IntField(run.end, "sorties"));
  EXPECT_EQ(saved->counters.targetsAchieved, IntField(run.end, "targetsAchieved"));
  const std::string log = ReadFile(dir / "Pilot_campaign.log");
  EXPECT_EQ(CountOf(log, "]Starts "), static_cast<int>(run.stages.size())) << log;
}

// A whole campaign takes minutes in the sanitizer build: there .ci/run flies
// it once on its own (the soak), and the tests keep the short run.
#ifdef VX4_SANITIZED
constexpr bool kWholeRunsHere = false;
#else
constexpr bool kWholeRunsHere = true;
#endif

class AutopilotCampaign : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(VX4_RUN_DIR) / "data.pak")) GTEST_SKIP() << "data set not built";
    fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", scratch_.path() / "data.pak");
  }
  TScratchFolder scratch_{"autopilot_campaign"};
};

TEST_F(AutopilotCampaign, ArcadeFromTheMainMenuToTheEnd) {
  if (!kWholeRunsHere) GTEST_SKIP() << "soaked by .ci/run under the sanitizers";
  const TRun run = Campaign(scratch_.path(), "");
  ExpectAWholeCampaign(run, scratch_.path(), 1);
  EXPECT_EQ(JsonField(run.end, "hardcore"), "false");
  // The arcade war is won: all 48 months flown to the victory page.
  EXPECT_EQ(JsonField(run.end, "campaign"), "\"victory\"") << run.end;
  EXPECT_TRUE(fs::exists(scratch_.path() / "Send Pilot HighScore.url"));
  EXPECT_NE(ReadFile(scratch_.path() / "Pilot_campaign.log").find("]New campaign. Arcade mode=True. Hardcore=False"),
            std::string::npos);
}

TEST_F(AutopilotCampaign, HardcoreBuysInTheUpgradeShop) {
  if (!kWholeRunsHere) GTEST_SKIP() << "soaked by .ci/run under the sanitizers";
  const TRun run = Campaign(scratch_.path(), "1");
  ExpectAWholeCampaign(run, scratch_.path(), 1);
  EXPECT_EQ(JsonField(run.end, "hardcore"), "true");
  const std::string log = ReadFile(scratch_.path() / "Pilot_campaign.log");
  EXPECT_GE(CountOf(log, "]Made upgrade "), 3) << log;
  const UserPtr saved = SavedProfile(scratch_.path());
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->plane.upgradeBits, 0);
}

// A profile at stage 47 with a deep reserve: Continue flies the last two
// months, the menu shows the victory page, writes the link file and asks
// whether to send the score; the answer is no, so nothing is sent.
TEST_F(AutopilotCampaign, ContinuedToTheVictoryPageAndTheScoreNotSent) {
  const fs::path& dir = scratch_.path();
  {
    RegisterPakStreams();
    UnmountAll();
    const std::string savedLoose = LooseDataFolder();
    SetLooseDataFolder("");
    ASSERT_TRUE(MountPak((dir / "data.pak").string(), PakKey()));
    const UserPtr pilot = CreateUser();
    pilot->name = "Pilot";
    pilot->mission = 47;
    pilot->plane = LoadAircraftSpec(false).value_or(TAircraftSpec{});
    pilot->plane.SVX4 = 20;
    UnmountAll();
    SetLooseDataFolder(savedLoose);
    users = {pilot};
    ASSERT_TRUE(SaveUsers((dir / "users.sav").string()));
    users.clear();
  }
  const TRun run = Campaign(dir, "continue");
  ExpectAWholeCampaign(run, dir, 47);
  EXPECT_EQ(JsonField(run.end, "campaign"), "\"victory\"") << run.end;
  EXPECT_TRUE(fs::exists(dir / "Send Pilot HighScore.url"));
  EXPECT_EQ(ReadFile(dir / "vx4.log").find("High score"), std::string::npos) << "the score was not sent";
}

}  // namespace
