// The hangar screen in the harness: the developer console runs inside it
// with the hangar's own context, and closing the window leaves the mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "mission/console.h"
#include "mission/mission_run.h"
#include "profile/user.h"
#include "scratch_folder.h"
#include "screens/hangar_screen.h"
#include "world/level.h"
#include "world/player_plane.h"

namespace {

class HangarScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keptUser_ = currentUser;
    currentUser = CreateUser();
    currentUser->planesInMission = 2;
    keptVsync_ = vsync;
    vsync = 1;  // the harness clock advances one refresh per frame
    UseFakeClock(true);
    ResetInput();
    consoleEnabled = true;
    console.visible = false;
    console.history.clear();
  }
  void TearDown() override {
    StopInputScript();
    ClearCloseRequest();
    ResetInput();
    UseFakeClock(false);
    vsync = keptVsync_;
    consoleEnabled = false;
    console.visible = false;
    currentUser = keptUser_;
  }
  void Script(const std::string& text) {
    const std::filesystem::path file = scratch_ / "script.txt";
    std::ofstream(file) << text;
    ASSERT_TRUE(LoadInputScript(file.string()));
  }
  bool Printed(const std::string& line) const {
    return std::find(console.history.begin(), console.history.end(), line) != console.history.end();
  }

  TScratchFolder scratch_{"hangar_screen"};
  UserPtr keptUser_;
  int keptVsync_ = 0;
};

TEST_F(HangarScreenTest, TheConsoleRunsCommandsInTheHangarsContext) {
  // The console opens, "help" answers, "addlife" is refused (it belongs to
  // the flight and the map), the console closes; the script's end then
  // closes the window. The console takes one typed character per frame.
  Script("2 tap 192\n3 text help\n10 tap 13\n12 text addlife 3\n30 tap 13\n40 tap 192\n");
  TPlayerPlane plane;
  TLevel level;
  level.hangar.fuelCells = 10;
  HangarScreen(THangarImages{}, plane, level);

  EXPECT_EQ(console.context, kConsoleHangar);
  EXPECT_TRUE(Printed("help - show command list"));
  EXPECT_TRUE(Printed("*This command using in game and campaign only*"));
  EXPECT_EQ(currentUser->planesInMission, 2);
  EXPECT_FALSE(console.visible);
  EXPECT_EQ(MissionResult(), 5);  // a closed window leaves the mission
}

}  // namespace
