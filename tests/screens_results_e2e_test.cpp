// A campaign mission's results in the real vx4, headless: a pilot on the
// eighth stage starts level 01 from the console (neither a quick mission
// nor a replay), loads the bomb bay in the hangar, gives the mission up,
// accepts the results sheet and saves through the difficulty screen;
// "vx4data dump users" then shows the mission counted, the failed-mission
// badge and the reserve after two aircraft lost and one granted.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gfx/render.h"
#include "profile/aircraft_spec.h"
#include "profile/user.h"
#include "profile/users_file.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string RunCommand(const std::string& command, int& status) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string output;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) output += buf;
  const int raw = pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

TEST(ResultsEndToEnd, GivingUpIsRatedAndKeptInTheProfile) {
  const fs::path pak = fs::path(VX4_RUN_DIR) / "data.pak";
  if (!fs::exists(pak)) GTEST_SKIP() << "data set not built";
  TScratchFolder scratch("results");
  const fs::path& dir = scratch.path();
  fs::copy_file(pak, dir / "data.pak");
  std::ofstream(dir / "console.ini") << "";

  UserPtr pilot = CreateUser();
  pilot->name = "Ace";
  pilot->face = 3;
  pilot->mission = 8;
  pilot->plane = ParseAircraftSpec(ReadFile(fs::path(VX4_TEST_DATA_DIR) / "../../data/CasualTTH.ini"));
  ASSERT_EQ(pilot->plane.SVX4, 5);
  ASSERT_EQ(pilot->plane.MVX4, 3);
  users = {pilot};
  ASSERT_TRUE(SaveUsers((dir / "users.sav").string()));
  users.clear();

  // Select the pilot, open the console, load level 01; a key ends the
  // loading screen's wait. The hangar opens at frame 241: the bomb bay, give
  // up (yes), the sheet, OK; then the flight list's H and Enter save the profile.
  std::string script = "5 click 470 287\n10 click 528 349\n30 tap 192\n35 text loadlevel 01\n40 tap 13\n";
  for (int frame = 50; frame <= 240; frame += 10) script += std::to_string(frame) + " tap 32\n";
  script += "242 click 224 456\n246 shot hangar.png\n248 click 615 666\n256 tap 13\n";
  script += "266 mouse 300 230\n269 shot results.png\n272 click 821 557\n280 tap 70\n284 tap 72\n294 tap 13\n";
  script += "304 shot title.png\n310 quit\n";
  std::ofstream(dir / "script.txt") << script;
  int status = 0;
  const std::string output =
      RunCommand("cd '" + dir.string() + "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 240 '" +
                     std::string(VX4_BINARY_DIR) + "/vx4' -w 2>&1",
                 status);
  ASSERT_EQ(status, 0) << output;
  PixmapPtr sheet = LoadPixmap((dir / "results.png").string());
  ASSERT_TRUE(sheet);
  // The failed-mission badge sits at (626, 514) on the sheet.
  EXPECT_NE(ReadPixel(*sheet, 626, 514), ReadPixel(*sheet, 626, 470));

  const std::string dump = RunCommand(
      "cd '" + dir.string() + "' && '" + std::string(VX4_BINARY_DIR) + "/vx4data' dump users users.sav 2>&1", status);
  ASSERT_EQ(status, 0) << dump;
  EXPECT_NE(dump.find("\"missionsFlown\":1"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"failedMissions\":1"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"secondTargets\":0"), std::string::npos) << dump;
  // 5 in reserve, 3 taken, 2 lost for the failed major and second targets,
  // 1 granted on the eighth stage, the 3 of the mission back.
  EXPECT_NE(dump.find("\"SVX4\":4"), std::string::npos) << dump;
}

}  // namespace
