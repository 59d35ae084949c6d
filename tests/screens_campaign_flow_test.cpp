// Starting, continuing and flying a campaign: the stage moves on only with
// results, a cancelled start keeps the old campaign, the reserve ends it.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "base/process_state.h"
#include "mission/hints.h"
#include "profile/user.h"
#include "profile/users_file.h"
#include "scratch_folder.h"
#include "screens/campaign_map.h"
#include "screens/campaign_start.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in its own folder: the campaign saves "users.sav" and the
// aircraft tables are read from it as plain files.
class CampaignFlowTest : public ::testing::Test {
 protected:
  // The working directory moves into the scratch folder because the profiles file is saved
  // relative to it; the two tables differ in SVX4, 12 for casual and 5 for hardcore, so the tests
  // can tell which table was applied.
  void SetUp() override {
    home_ = fs::current_path();
    fs::current_path(scratch_.path());
    keptPrefix_ = DataPrefix;
    DataPrefix = scratch_.path().string() + "/";
    fs::create_directories(scratch_ / "data");
    std::ofstream(scratch_ / "data/CasualTTH.ini") << "SVX4=12\nMVX4=3\nFQ=1\nHPE=200\nHPP=1000\n";
    std::ofstream(scratch_ / "data/HardcoreTTH.ini") << "SVX4=5\nMVX4=1\nFQ=1\nHPE=150\nHPP=800\n";
    user_ = CreateUser();
    user_->name = "Pilot";
    users = {user_};
    currentUser = user_;
  }
  // Undoes SetUp: it drops the global profiles, restores DataPrefix and returns to the starting
  // directory.
  void TearDown() override {
    currentUser.reset();
    users.clear();
    DataPrefix = keptPrefix_;
    fs::current_path(home_);
  }

  // The stage of the profile as "users.sav" holds it.
  static int SavedStage() {
    // LoadUsers replaces the global list with the loaded profiles, so the in-memory list is put
    // back afterwards to keep user_ as the profile the tests change; -100 marks a file with no
    // profiles.
    const std::vector<UserPtr> kept = users;
    EXPECT_EQ(LoadUsers(), TUsersLoad::Ok);
    const int stage = users.empty() ? -100 : users[0]->mission;
    users = kept;
    return stage;
  }

  // A profile deep into a campaign.
  void FillProgress() {
    // Each value differs from what a fresh start sets, so the tests can tell which fields were
    // reset and which were kept.
    user_->mission = 20;
    user_->plane.SVX4 = 2;
    user_->plane.upgradeBits = 0x55;
    user_->plane.wpBalance = 40;
    user_->awardBits = 7;
    user_->stats.rams = 3;
    user_->counters.vehiclesDestroyed = 99;
    user_->counters.reserved[1] = 4;
    user_->options.arcade = 0;
    user_->options.hardcore = 1;
  }

  TScratchFolder scratch_{"campaign_flow"};
  fs::path home_;
  std::string keptPrefix_;
  UserPtr user_;
};

// Stage 20 is past the start, so confirmation is asked for; the chosen difficulty {true, false}
// then shows up as arcade 1 and hardcore 0.
TEST_F(CampaignFlowTest, NewCampaignStartsFresh) {
  FillProgress();
  bool asked = false;
  ASSERT_TRUE(BeginNewCampaign(
      *user_, [&] { return asked = true; },
      [] {
        return TDifficulty{true, false};
      }));
  EXPECT_TRUE(asked);
  EXPECT_EQ(user_->mission, 1);
  EXPECT_EQ(user_->arcade, 1);
  EXPECT_EQ(user_->hardcore, 0);
  EXPECT_EQ(user_->options.arcade, 1);
  EXPECT_EQ(user_->options.hardcore, 0);
  EXPECT_EQ(user_->plane.SVX4, 12);  // the casual table
  EXPECT_EQ(user_->planesInMission, 12);
  EXPECT_EQ(user_->plane.upgradeBits, 0);
  EXPECT_EQ(user_->plane.wpBalance, 6);
  EXPECT_EQ(user_->plane.mpBalance, 3);
  EXPECT_EQ(user_->plane.upBalance, 0);
  EXPECT_EQ(user_->awardBits, 0);
  EXPECT_EQ(user_->stats.rams, 0);
  EXPECT_EQ(user_->counters.vehiclesDestroyed, 0);
  EXPECT_EQ(user_->counters.reserved[1], 4);  // the reserved counters are not touched
  // The new stage is written to disk as well, not only held in memory.
  EXPECT_EQ(SavedStage(), 1);

  ASSERT_TRUE(BeginNewCampaign(
      *user_, [] { return true; },
      [] {
        return TDifficulty{false, true};
      }));
  EXPECT_EQ(user_->plane.SVX4, 5);  // the hardcore table
  EXPECT_EQ(user_->hardcore, 1);
  EXPECT_EQ(user_->arcade, 0);
}

// When the confirmation is declined, the difficulty callback is never called and the stage stays
// at 20.
TEST_F(CampaignFlowTest, DecliningOrCancellingKeepsTheOldCampaign) {
  FillProgress();
  int chosen = 0;
  EXPECT_FALSE(BeginNewCampaign(
      *user_, [] { return false; }, [&] { return ++chosen, TDifficulty{}; }));
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(user_->mission, 20);

  // Confirmed, then the difficulty choice cancelled: stage 1, the rest kept.
  EXPECT_FALSE(BeginNewCampaign(
      *user_, [] { return true; }, [] { return std::optional<TDifficulty>{}; }));
  EXPECT_EQ(user_->mission, 1);
  EXPECT_EQ(user_->plane.SVX4, 2);
  EXPECT_EQ(user_->plane.upgradeBits, 0x55);
  EXPECT_EQ(user_->plane.wpBalance, 40);
  EXPECT_EQ(user_->awardBits, 7);
  EXPECT_EQ(user_->counters.vehiclesDestroyed, 99);
  EXPECT_EQ(user_->options.hardcore, 1);
}

// Stage -1 marks a profile with no campaign, and the confirmation callback fails the test if it is
// ever called.
TEST_F(CampaignFlowTest, ANewProfileIsNotAskedToConfirm) {
  user_->mission = -1;
  EXPECT_TRUE(BeginNewCampaign(
      *user_, [] { return ADD_FAILURE(), false; }, [] { return TDifficulty{}; }));
  EXPECT_EQ(user_->mission, 1);
}

// Continuing copies the stored option modes into the flight modes; stages -1, 0 and 49 all refuse
// to continue.
TEST_F(CampaignFlowTest, ContinueTakesTheModesAndRefusesAFinishedCampaign) {
  user_->options.arcade = 0;
  user_->options.hardcore = 1;
  user_->mission = 5;
  EXPECT_TRUE(BeginContinueCampaign(*user_));
  EXPECT_EQ(user_->arcade, 0);
  EXPECT_EQ(user_->hardcore, 1);
  for (int stage : {-1, 0, 49}) {
    user_->mission = stage;
    EXPECT_FALSE(BeginContinueCampaign(*user_)) << stage;
  }
}

// Each pair holds RunMission's return value and the missionResult it leaves. A return of 1 moves
// the stage on; a return of 0 with result 4 runs the mission again; a return of 0 with result 5
// ends it without moving on. Stage 48 goes on to 49.
TEST_F(CampaignFlowTest, OnlyMissionsEndedWithAResultMoveTheStageOn) {
  // Each run: what RunMission returns and the mission result it leaves.
  const struct {
    const char* what;
    int startStage;
    std::vector<std::pair<int, int>> runs;
    int stageAfter;
  } cases[] = {
      {"aborted with Escape", 3, {{0, 5}}, 3},
      {"won", 3, {{1, 0}}, 4},
      {"targets failed, still a result", 3, {{1, 0}}, 4},
      {"replayed, then flown", 3, {{0, 4}, {0, 4}, {1, 0}}, 4},
      {"replayed, then aborted", 3, {{0, 4}, {0, 5}}, 3},
      {"the last stage", 48, {{1, 0}}, 49},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    user_->mission = c.startStage;
    size_t next = 0;
    std::vector<std::string> dates;
    FlyMission(*user_, "c01a.lvl", [&](const std::string& level, const std::string& date) {
      EXPECT_EQ(level, "c01a.lvl");
      dates.push_back(date);
      const auto [result, missionResult] = c.runs.at(next++);
      user_->missionResult = static_cast<uint8_t>(missionResult);
      return result;
    });
    // FlyMission must call the runner exactly as many times as the case lists, no more and no
    // fewer.
    EXPECT_EQ(next, c.runs.size());
    EXPECT_EQ(user_->mission, c.stageAfter);
  }
  // The profile on disk has the stage too.
  EXPECT_EQ(SavedStage(), 49);
}

// The reserve counts as lost only at 0 aircraft, and the upgrade button follows the hardcore flag.
TEST_F(CampaignFlowTest, ReserveUpgradeButtonAndSelection) {
  user_->plane.SVX4 = 1;
  EXPECT_FALSE(ReserveLost(*user_));
  user_->plane.SVX4 = 0;
  EXPECT_TRUE(ReserveLost(*user_));

  user_->hardcore = 0;
  EXPECT_FALSE(UpgradeButtonActive(*user_));
  user_->hardcore = 1;
  EXPECT_TRUE(UpgradeButtonActive(*user_));

  TMItem twoMissions;
  twoMissions.missions.resize(2);
  // A mission index is kept only when the next stage has that many missions; otherwise it falls
  // back to 0.
  EXPECT_EQ(KeptSelection(1, twoMissions), 1);
  EXPECT_EQ(KeptSelection(2, twoMissions), 0);  // beyond the next stage's missions

  // Calendar cells are 11 px wide and 12 px high, one row per year with January in column 0: stage
  // 1 (June 1941) is column 5 of row 0, stage 8 starts row 1 at y 63, and stage 48 is in row 4.
  EXPECT_EQ(CalendarCell(1).x, 884 + 11 * 5);
  EXPECT_EQ(CalendarCell(1).y, 51);
  EXPECT_EQ(CalendarCell(8).x, 884);
  EXPECT_EQ(CalendarCell(8).y, 63);
  EXPECT_EQ(CalendarCell(48).y, 51 + 12 * 4);
  // An x of 429 puts the info window at 490, while 430 moves it to the left side at 30.
  EXPECT_EQ(InfoWindowX(429), 490);
  EXPECT_EQ(InfoWindowX(430), 30);
}

// The context is spelled "campaing" as the code expects it; an expected value of 0 means no hint.
// Neighbouring times pin the boundaries, for example stage 1 in arcade mode shows nothing at 7000
// and hint 93 at 7001.
TEST(CampaignHints, EachContextPicksItsText) {
  THintState arcade1;
  arcade1.stage = 1;
  arcade1.arcade = true;
  const struct {
    const char* context;
    int stage;
    bool arcade, hardcore;
    uint32_t t;
    int expected;
  } cases[] = {
      {"campaing", 1, true, false, 0, 89},  {"campaing", 1, false, true, 0, 90}, {"campaing", 2, true, true, 0, 112},
      {"campaing", 2, true, false, 0, 0},   {"campaing", 3, true, true, 0, 0},   {"hangar", 1, true, false, 500, 91},
      {"hangar", 1, true, false, 1000, 0},  {"hangar", 2, true, false, 0, 113},  {"hangar", 4, true, false, 0, 116},
      {"hangar", 6, true, false, 999, 118}, {"hangar", 7, true, false, 0, 119},  {"hangar", 3, true, false, 0, 0},
      {"", 1, true, false, 0, 0},           {"", 1, true, false, 1, 92},         {"", 1, true, false, 7000, 0},
      {"", 1, true, false, 7001, 93},       {"", 1, true, false, 20000, 94},     {"", 1, true, false, 30000, 122},
      {"", 1, true, false, 100000, 95},     {"", 1, true, false, 300000, 0},     {"", 2, false, false, 4999, 114},
      {"", 2, false, false, 5001, 115},     {"", 2, false, false, 10000, 0},     {"", 4, false, false, 9999, 117},
      {"", 6, false, false, 1, 120},        {"", 7, false, false, 1, 121},       {"", 8, false, false, 1, 0},
  };
  for (const auto& c : cases) {
    THintState s;
    s.stage = c.stage;
    s.arcade = c.arcade;
    s.hardcore = c.hardcore;
    s.missionTime = c.t;
    EXPECT_EQ(HintText(c.context, s), c.expected) << "\"" << c.context << "\" stage " << c.stage << " t " << c.t;
  }
  // The first hangar visit with every target decided points to the finish.
  THintState decided;
  decided.stage = 1;
  decided.missionTime = 50000;
  decided.targetsDecided = true;
  EXPECT_EQ(HintText("hangar", decided), 96);
}

// The checks run in order on one state: engine off, then low throttle, then gear down at planeY
// 300, then throttle 2. With throttle 1 and gear up, only the scroll decides: -4000 shows nothing,
// while -3071 shows hint 111.
TEST(CampaignHints, FullControlFollowsTheAircraft) {
  THintState s;
  s.stage = 1;
  s.arcade = false;
  s.missionTime = 20000;
  s.scrollX = -4000;
  EXPECT_EQ(HintText("", s), 97);  // engine off
  s.engineOn = true;
  EXPECT_EQ(HintText("", s), 108);  // throttle low
  s.throttle = 1;
  s.gearDown = true;
  s.planeY = 300;
  EXPECT_EQ(HintText("", s), 109);  // gear down in the air
  s.gearDown = false;
  s.throttle = 2;
  EXPECT_EQ(HintText("", s), 110);
  s.throttle = 1;
  EXPECT_EQ(HintText("", s), 0);  // far along the level
  s.scrollX = -3071;
  EXPECT_EQ(HintText("", s), 111);
}

}  // namespace
