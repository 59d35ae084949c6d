// A whole mission in the real vx4, headless: create a profile and log in,
// fly the first level, take a screenshot, abort with Escape and leave.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gfx/render.h"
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

TEST(MissionEndToEnd, LogInFlyScreenshotAbortAndLeave) {
  const fs::path pak = fs::path(VX4_RUN_DIR) / "data.pak";
  if (!fs::exists(pak)) GTEST_SKIP() << "data set not built";
  TScratchFolder scratch("e2e_mission");
  const fs::path& dir = scratch.path();
  fs::copy_file(pak, dir / "data.pak");
  std::ofstream(dir / "console.ini");  // the tester's F key
  // With the music the menus play, so the run covers streaming it too.
  fs::copy(fs::path(VX4_RUN_DIR) / "music", dir / "music", fs::copy_options::recursive);
  // Login and the first level from the flight list. The key that
  // ends the loading screen's wait is tapped again and again, because the
  // loading takes a number of frames of its own.
  std::string script = mission_run::LoginAndChoose(1);
  for (int frame = 40; frame <= 300; frame += 10) script += std::to_string(frame) + " tap 32\n";
  // The hangar opens at frame 221: full fuel and take off.
  script += "222 click 834 502\n226 click 786 607\n";
  script += "320 key 39 down\n380 key 39 up\n390 tap 123\n400 tap 27\n405 tap 13\n430 tap 27\n";
  std::ofstream(dir / "script.txt") << script;
  const std::string command = "cd '" + dir.string() + "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 120 '" +
                              std::string(VX4_BINARY_DIR) + "/vx4' -w 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) output += buf;
  const int raw = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;

  EXPECT_TRUE(fs::exists(dir / "users.sav")) << output;
  const std::string log = ReadFile(dir / "vx4.log");
  EXPECT_NE(log.find("Screenshot saved to: scrn1"), std::string::npos) << log;
  PixmapPtr shot = LoadPixmap((dir / "scrn1.png").string());
  ASSERT_TRUE(shot) << log;
  EXPECT_EQ(shot->width, 1024);
  EXPECT_EQ(shot->height, 768);
  // The flight was drawn: the sky and the ground differ in colour.
  EXPECT_NE(ReadPixel(*shot, 512, 100), ReadPixel(*shot, 512, 640));
}

}  // namespace
