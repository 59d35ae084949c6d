// The mission run: reserve arithmetic, the loading screen's messages,
// screenshot numbering, and whole missions driven by scripted input.
#include "mission/mission_run.h"

#include <algorithm>

#include "base/mission_clock.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "mission/loading_screen.h"
#include "mission/mission_reserve.h"
#include "mission/screenshot.h"
#include "profile/user.h"
#include "res/music.h"
#include "screens/hangar_screen.h"
#include "world/timed_actions.h"
#include "world_level_fixture.h"

namespace level_test {
namespace {

// A resource path as a file path under the scratch folder.
std::string Slashed(std::string path) {
  // Each backslash becomes a slash, so a resource name such as "a\\b.png" is written as the nested
  // file "a/b.png"; the panel's file names are passed through it below.
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

TEST(MissionReserveTest, TakesWhatIsThereAndGetsItBack) {
  struct Case {
    uint8_t reserve, perMission;
    int32_t taken;
    uint8_t left;
  };
  // Each case is reserve, per-mission count, aircraft taken and reserve left: the take is the
  // smaller of the two (2 of 2 when 3 are wanted, 3 of 5 leaving 2, none of 0), and returning the
  // take always restores the starting reserve.
  for (const Case c : {Case{2, 3, 2, 0}, Case{5, 3, 3, 2}, Case{0, 3, 0, 0}, Case{3, 3, 3, 0}}) {
    uint8_t r = c.reserve;
    const int32_t taken = TakeMissionAircraft(r, c.perMission);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(r, c.left);
    ReturnAircraft(r, taken);
    EXPECT_EQ(r, c.reserve);
  }
  // Returning 3 to 254 stops at 255 instead of wrapping round to 1.
  uint8_t full = 254;
  ReturnAircraft(full, 3);
  EXPECT_EQ(full, 255);
}

TEST(LoadingScreenTest, MessageFollowsTheProgressAndHelpPictureTheLevel) {
  // Pairs of progress percent and expected message number, chosen on both sides of each step
  // (24/25, 59/60, 71/72); 101, past the end, gives 0.
  const std::pair<int, int> cases[] = {{0, 7},  {24, 7}, {25, 8}, {35, 1}, {40, 2},  {59, 3}, {60, 4},
                                       {62, 5}, {67, 9}, {71, 9}, {72, 6}, {100, 6}, {101, 0}};
  for (auto [percent, text] : cases) EXPECT_EQ(LoadingTextNumber(percent), text) << percent;
  // The help picture keeps only the name after the last separator of either kind and drops just
  // its last extension ("a.b.lvl" keeps "a.b"); a name with no extension still gets ".png".
  EXPECT_EQ(LevelHelpPicture("01.lvl"), "ui\\help\\01.png");
  EXPECT_EQ(LevelHelpPicture("campaign\\a.b.lvl"), "ui\\help\\a.b.png");
  EXPECT_EQ(LevelHelpPicture("x/plain"), "ui\\help\\plain.png");
}

class MissionRunTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    home_ = fs::current_path();
    // Resource paths and screenshot names are relative, so the run reads and writes inside the
    // scratch folder; TearDown must restore the folder before the base fixture's own teardown.
    fs::current_path(dir_);
    for (const char* name : {"ui/loading/loadlevel.png", "ui/loading/arrow.png", "ui/help/default.png"})
      WritePicture(name, Strip(16, 16, 1, 0xFF405060u));
    WritePicture("ui/help/helpF1.png", Strip(16, 16, 1, 0xFF405060u));
    for (std::string name : PanelImageFiles()) WritePicture(Slashed(name), Strip(8, 8, 1, 0xFF606060u));
    WritePicture(Slashed(PanelDigitsFile()), Strip(8, 12, 10, 0xFFE0E0E0u));
    for (const std::string& name : HangarImageFiles())
      WritePicture(name, name.ends_with("exits.png") ? Strip(183, 22, 8, 0xFF806040u) : Strip(8, 8, 1, 0xFF606060u));
    WritePicture("ui/postfly/postfly.png", Strip(16, 16, 1, 0xFF304030u));
    WritePicture("ui/postfly/badges.png", Strip(46, 40, 22, 0xFF806040u));
    WritePicture("ui/postfly/empty.png", Strip(16, 16, 1, 0xFF304030u));
    WriteBytes(Path("data/game.cfg"), {});
    WritePicture("plane/vx4n.png", Strip(80, 60, 84, 0xFF708090u));
    WritePicture("plane/vx4m.png", Strip(80, 60, 2, 0xFF000000u));
    WritePicture("plane/Shtopor.png", Strip(57, 79, 30, 0xFF708090u));
    WritePicture("ui/Main/Stolbik.png", Strip(20, 100, 1, 0x80FFFFFFu));
    WritePicture("units/weapon/PhotoObjective.png", Strip(420, 200, 1, 0x40FFFFFFu));
    WritePicture("ui/ui_sdk/stdwin.png", Strip(30, 30, 8, 0xFF303830u));
    WritePicture("ui/ui_sdk/std_button.png", Strip(120, 32, 1, 0xFF807040u));
    WriteSimpleDef("tank.obj", 1);
    TLevelFile level;
    level.title = "Test ground";
    level.landLine.fill(100);
    // Two tanks on the flat test ground give the level units, so loading fills the unit definition
    // cache that the abort test expects to be empty again afterwards.
    level.units = {Unit("tank.obj", 500, 1), Unit("tank.obj", 900, 2)};
    FillGroundY(level);
    WriteLevelFile("m1.lvl", level);
    savedVsync_ = vsync;
    vsync = 1;  // the harness clock advances one refresh per frame
    UseFakeClock(true);
    ResetInput();
    user_ = CreateUser();
    // Every test below expects SVX4 to be 2 again after a run, whether it was aborted, finished or
    // never loaded.
    user_->plane.SVX4 = 2;
    user_->plane.MVX4 = 3;
    SetCurrentUser(user_);
  }
  // Undoes SetUp in reverse order: the user and input go first, then the fake clock and vsync,
  // then the working folder.
  void TearDown() override {
    SetCurrentUser(nullptr);
    StopInputScript();
    ClearCloseRequest();
    ResetInput();
    UseFakeClock(false);
    vsync = savedVsync_;
    fs::current_path(home_);
    LevelFixture::TearDown();
  }
  void Script(const std::string& text) {
    std::ofstream(Path("script.txt")) << text;
    ASSERT_TRUE(LoadInputScript(Path("script.txt").string()));
  }
  // Runs the mission: a key is tapped until the loading screen's wait ends,
  // and `inFlight` (script lines counted from the first mission frame) is
  // loaded by the first simulation step, however long the loading took.
  int Fly(const std::string& inFlight, bool quick = false) {
    std::string prelude;
    // 300 taps, one on each odd frame up to 599, end the loading screen's wait whenever within
    // those frames it begins.
    for (int frame = 1; frame <= 600; frame += 2) prelude += std::to_string(frame) + " tap 32\n";
    std::ofstream(Path("script.txt")) << prelude;
    EXPECT_TRUE(LoadInputScript(Path("script.txt").string()));
    std::ofstream(Path("flight.txt")) << inFlight;
    bool loaded = false;
    SetTimedActionHandler("test_script", [this, &loaded](TTimedAction&, const TTimedActionStep&) {
      // The flag makes only the first step load the flight script; later steps leave the running
      // script alone.
      if (!loaded) loaded = LoadInputScript(Path("flight.txt").string());
    });
    Schedule("test_script", 1000000, 0, nullptr, false);
    const int completed = RunMission("m1.lvl", "", quick);
    // The handler captures `loaded` by reference, so it has to be removed before this function
    // returns and the variable goes out of scope.
    SetTimedActionHandler("test_script", nullptr);
    EXPECT_TRUE(loaded);
    StopInputScript();
    // Both are cleared so that a second Fly in the same test starts without the first run's script
    // or close request.
    ClearCloseRequest();
    return completed;
  }
  fs::path home_;
  int savedVsync_ = 0;
  UserPtr user_;
};

TEST_F(MissionRunTest, ScreenshotsTakeTheFirstFreeNumbers) {
  StartLog();
  // With scrn1.png already taken, the two screenshots get 2 and 3, and the log never mentions the
  // taken name.
  std::ofstream("scrn1.png") << "taken";
  EXPECT_TRUE(Screenshot());
  EXPECT_TRUE(Screenshot());
  EXPECT_TRUE(fs::exists("scrn2.png"));
  EXPECT_TRUE(fs::exists("scrn3.png"));
  EXPECT_EQ(NextScreenshotName(), "scrn4.png");
  CloseLog();
  const std::string log = LogText();
  EXPECT_NE(log.find("Screenshot saved to: scrn2"), std::string::npos) << log;
  EXPECT_NE(log.find("Screenshot saved to: scrn3"), std::string::npos) << log;
  EXPECT_EQ(log.find("scrn1"), std::string::npos) << log;
}

TEST_F(MissionRunTest, EscapeAsksAndAnAbortRestoresTheReserve) {
  StartLog();
  // A key ends the loading screen; Escape is first cancelled, then confirmed.
  Schedule("left_over", 100000, 0, nullptr, true);
  // Escape is first cancelled, then confirmed.
  EXPECT_EQ(Fly("10 tap 27\n12 tap 27\n20 tap 123\n30 tap 27\n32 tap 13\n"), 0);
  // An aborted run gives 0 and result 5, puts the taken aircraft back in the reserve and leaves no
  // mission, cached definitions or timed actions behind; the screenshot taken during the run is
  // scrn1.
  EXPECT_EQ(user_->missionResult, 5);
  EXPECT_EQ(user_->plane.SVX4, 2);
  EXPECT_EQ(user_->planesInMission, 0);
  EXPECT_EQ(currentMission, nullptr);
  EXPECT_TRUE(UnitDefCache().empty());  // the level filled it
  EXPECT_TRUE(timedActions.Empty());
  EXPECT_GT(missionTime, 0u);
  EXPECT_TRUE(fs::exists("scrn1.png"));
  CloseLog();
  EXPECT_NE(LogText().find("Screenshot saved to: scrn1"), std::string::npos);
}

// The flight's outcome is set from inside a step, as the game objects and
// the hangar will set it.
TEST_F(MissionRunTest, OutcomeSettlesTheReserveAndTheCounters) {
  struct Case {
    uint8_t outcome;
    bool quick;
    int returned;
    uint8_t resultAfter;
    int32_t missionsFlown;
  };
  // Outcome, quick flag, expected return value, result left on the user, and missions counted:
  // only outcome 1 counts a mission, and its 4 live vehicle kills are added to the totals; in
  // every case the live counter ends at 0.
  const Case cases[] = {{1, false, 1, 0, 1}, {3, true, 1, 0, 0}, {4, false, 0, 4, 0}};
  for (const Case& c : cases) {
    // A fresh user per case keeps one case's totals out of the next.
    user_ = CreateUser();
    user_->plane.SVX4 = 2;
    user_->plane.MVX4 = 3;
    user_->liveCounters.vehiclesDestroyed = 4;
    SetCurrentUser(user_);
    SetTimedActionHandler("test_outcome", [&](TTimedAction&, const TTimedActionStep&) {
      // Setting the outcome only after 100 ms of mission time lets a counted flight record more
      // than 100 ms of flight time.
      if (missionTime > 100) MissionResult() = c.outcome;
    });
    Schedule("test_outcome", 1000000, 0, nullptr, false);
    EXPECT_EQ(Fly("300 mouse 1 1\n", c.quick), c.returned) << int(c.outcome);
    EXPECT_EQ(user_->missionResult, c.resultAfter) << int(c.outcome);
    EXPECT_EQ(user_->plane.SVX4, 2) << int(c.outcome);
    EXPECT_EQ(user_->planesInMission, 0) << int(c.outcome);
    EXPECT_EQ(user_->counters.missionsFlown, c.missionsFlown) << int(c.outcome);
    EXPECT_EQ(user_->counters.vehiclesDestroyed, c.missionsFlown * 4) << int(c.outcome);
    EXPECT_EQ(user_->counters.flightTimeMs > 100, c.missionsFlown == 1) << int(c.outcome);
    EXPECT_EQ(user_->liveCounters.vehiclesDestroyed, 0);
  }
  SetTimedActionHandler("test_outcome", nullptr);
}

TEST_F(MissionRunTest, HelpScreenTimeIsNotMissionTime) {
  // The same 40 mission frames, once with the help open for 60 frames.
  const uint32_t start1 = TimeMs();
  // The plain run opens no help, so its mission time is the baseline for the run that holds the
  // help open between frames 10 and 70.
  Fly("40 tap 27\n41 tap 13\n");
  const uint32_t plain = missionTime, plainReal = TimeMs() - start1;
  const uint32_t start2 = TimeMs();
  Fly("10 tap 112\n70 tap 112\n100 tap 27\n101 tap 13\n");
  const uint32_t withHelp = missionTime, withHelpReal = TimeMs() - start2;
  // The help adds over 800 ms of real time while mission time stays within 100 ms of the plain
  // run, so the mission clock does not advance while the help is shown.
  EXPECT_GT(withHelpReal, plainReal + 800);
  EXPECT_NEAR(static_cast<double>(withHelp), static_cast<double>(plain), 100.0);
}

TEST_F(MissionRunTest, HelpScreenStartsNoMusicInASilentMission) {
  const std::vector<TMusicTrack> savedTracks = musicPlayer.tracks;
  const bool savedMod = musicMod;
  musicPlayer.tracks = {{"Song", "song.ogg"}};
  // With no current track in either case, opening the help starts the track only when musicMod is
  // set; the music globals are restored afterwards.
  for (bool mod : {false, true}) {
    musicMod = mod;
    musicPlayer.hasCurrent = false;
    musicPlayer.lastCheck = 0;
    Fly("10 tap 112\n70 tap 112\n100 tap 27\n101 tap 13\n");
    EXPECT_EQ(musicPlayer.hasCurrent, mod) << "music marker " << mod;
  }
  musicMod = savedMod;
  musicPlayer.tracks = savedTracks;
  musicPlayer.hasCurrent = false;
}

// The arrows follow the running campaign's own arcade flag, never the option.
TEST_F(MissionRunTest, AirfieldArrowsFollowTheProfilesArcadeFlag) {
  struct Case {
    uint8_t arcade, option;
  } cases[] = {{0, 1}, {1, 0}};
  for (const Case& c : cases) {
    user_->arcade = c.arcade;
    user_->options.arcade = c.option;
    TMissionRun run;
    ASSERT_TRUE(run.Load("m1.lvl", ""));
    EXPECT_EQ(run.level->airfieldArrows, c.arcade == 1);
    run.Unload();
  }
  SetCurrentUser(nullptr);
  TMissionRun nobody;
  ASSERT_TRUE(nobody.Load("m1.lvl", ""));
  EXPECT_FALSE(nobody.level->airfieldArrows);
  nobody.Unload();
}

TEST_F(MissionRunTest, MissingLevelReturnsTheAircraft) {
  StartLog();
  Script("1 tap 32\n");
  // A level file that does not exist returns 0, leaves no current mission and keeps the reserve at
  // 2.
  EXPECT_EQ(RunMission("none.lvl", "", false), 0);
  EXPECT_EQ(user_->plane.SVX4, 2);
  EXPECT_EQ(currentMission, nullptr);
}

}  // namespace
}  // namespace level_test
