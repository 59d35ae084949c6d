// The main menu's demo flight in the real vx4, headless on the harness
// clock: the menu stands a minute without input, the autopilot then flies a
// quick mission over the whole screen, a key press brings the menu back at
// once, and the profile is the same as after a visit without the demo (the
// options screen's OK saves the record as it stands in memory).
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

using mission_run::ReadText;

int RunScript(const fs::path& dir, const std::string& script) {
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", dir / "data.pak");
  std::ofstream(dir / "script.txt") << script;
  const std::string command = "cd '" + dir.string() + "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 280 '" +
                              std::string(VX4_BINARY_DIR) + "/vx4' -w >script.out 2>&1";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Log in as a new pilot; the menu announces itself.
constexpr const char* kLogin =
    "5 click 356 286\n"
    "10 click 297 349\n"
    "15 click 528 349\n"
    "0 wait menu 600\n";
// Options, OK (which saves the profiles), then Exit.
constexpr const char* kSaveAndExit =
    "20 click 859 565\n"
    "60 click 808 586\n"
    "100 click 859 663\n";

// The share of pixels of two pictures' panel band (below the playfield) that differ.
double PanelDifference(const TPixmap& a, const TPixmap& b) {
  int differ = 0, all = 0;
  for (int y = 660; y < 760; y += 4)
    for (int x = 0; x < 1024; x += 4, ++all) differ += ReadPixel(a, x, y) != ReadPixel(b, x, y);
  return static_cast<double>(differ) / all;
}

TEST(DemoFlight, StartsAfterAMinuteIdleEndsOnAKeyAndLeavesTheProfileAlone) {
  if (!fs::exists(fs::path(VX4_RUN_DIR) / "data.pak")) GTEST_SKIP() << "data set not built";
  TScratchFolder demo("demo_flight");
  // 55 s of menu frames: still the menu. Then the demo's mission, a shot of
  // it in flight, a key, and the menu must be back within two frames.
  const std::string script = std::string(kLogin) +
                             "3300 shot idle.png\n"
                             "0 wait mission 1200\n"
                             "600 shot demo.png\n"
                             "601 tap 32\n"
                             "0 wait menu 5\n"
                             "5 shot back.png\n" +
                             kSaveAndExit;
  ASSERT_EQ(RunScript(demo.path(), script), 0) << ReadText(demo.path() / "script.out");
  EXPECT_EQ(ReadText(demo.path() / "script.out").find("the script ends"), std::string::npos)
      << ReadText(demo.path() / "script.out");
  PixmapPtr idle = LoadPixmap((demo.path() / "idle.png").string());
  PixmapPtr flight = LoadPixmap((demo.path() / "demo.png").string());
  PixmapPtr back = LoadPixmap((demo.path() / "back.png").string());
  ASSERT_TRUE(idle && flight && back);
  EXPECT_LT(PanelDifference(*idle, *back), 0.05) << "the menu is back";
  EXPECT_GT(PanelDifference(*idle, *flight), 0.5) << "the flight's panel fills the screen";

  TScratchFolder plain("demo_flight_none");
  ASSERT_EQ(RunScript(plain.path(), std::string(kLogin) + kSaveAndExit), 0);
  const std::string withDemo = ReadText(demo.path() / "users.sav");
  EXPECT_FALSE(withDemo.empty());
  EXPECT_EQ(withDemo, ReadText(plain.path() / "users.sav")) << "the demo changed the profile";
}

}  // namespace
