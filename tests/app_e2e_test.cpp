// The real vx4 executable, started headless with an input script.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gfx/render.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status = -1;
  std::string output;
};

fs::path FreshFolder(const std::string& name) {
  fs::path dir = fs::path(VX4_BINARY_DIR) / "e2e" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Runs vx4 in `dir` with the given script; stdout and stderr are captured.
RunResult RunGame(const fs::path& dir, const std::string& script, const std::string& args = "-w") {
  std::ofstream(dir / "script.txt") << script;
  std::string command = "cd '" + dir.string() + "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 120 '" +
                        std::string(VX4_BINARY_DIR) + "/vx4' " + args + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) result.output += buf;
  int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool HaveData() { return fs::exists(fs::path(VX4_RUN_DIR) / "data.pak"); }

}  // namespace

TEST(GameEndToEnd, LogInThenTitleScreenClickAndEscape) {
  if (!HaveData()) GTEST_SKIP() << "data set not built";
  fs::path dir = FreshFolder("title");
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", dir / "data.pak");
  // Login: next face, Create, Select; then the title screen's start button
  // asks its question, Escape answers no, Escape leaves.
  RunResult run = RunGame(dir,
                          "5 click 356 286\n"
                          "10 click 297 349\n"
                          "15 click 528 349\n"
                          "25 mouse 500 400\n"
                          "30 shot before.png\n"
                          "31 click 859 584\n"
                          "40 shot after.png\n"
                          "45 tap 27\n"
                          "55 tap 27\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::exists(dir / "vx4.log"));
  EXPECT_TRUE(fs::exists(dir / "users.sav")) << "the new profile was not saved";

  PixmapPtr before = LoadPixmap((dir / "before.png").string());
  PixmapPtr after = LoadPixmap((dir / "after.png").string());
  ASSERT_TRUE(before && after) << run.output;
  ASSERT_EQ(before->width, 1024);
  ASSERT_EQ(before->height, 768);
  // The start button asks its question over the screen: the picture changes.
  EXPECT_NE(before->pixels, after->pixels);
  // The cursor is drawn at the pointer: its tip sits on the hot spot.
  EXPECT_NE(ReadPixel(*before, 500, 400) & 0xFF000000u, 0u);
}

TEST(GameEndToEnd, MissingDataStopsWithAClearMessage) {
  fs::path dir = FreshFolder("nodata");
  RunResult run = RunGame(dir, "100 quit\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("data.pak"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(fs::canonical(dir).string()), std::string::npos) << run.output;
}

TEST(GameEndToEnd, CorruptDataStopsWithAClearMessage) {
  fs::path dir = FreshFolder("baddata");
  std::ofstream(dir / "data.pak", std::ios::binary) << "PAK\x01 this is not an archive";
  RunResult run = RunGame(dir, "100 quit\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("damaged"), std::string::npos) << run.output;
  EXPECT_NE(ReadFile(dir / "vx4.log").find("data.pak"), std::string::npos);
}

// A start without any usable display still leaves its reason in the log.
TEST(GameEndToEnd, NoDisplayIsLogged) {
  fs::path dir = FreshFolder("nodisplay");
  const std::string command = "cd '" + dir.string() + "' && env -u VX4_HEADLESS -u VX4_SCRIPT " +
                              "SDL_VIDEODRIVER=no_such_driver timeout 60 '" + std::string(VX4_BINARY_DIR) +
                              "/vx4' -w 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) output += buf;
  const int raw = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << output;
  EXPECT_NE(output.find("Failed DirectX initialization!"), std::string::npos) << output;
  EXPECT_NE(ReadFile(dir / "vx4.log").find("Failed DirectX initialization!"), std::string::npos);
}

// "-ed" without the editor tells the player on the screen, not only on a
// terminal that a desktop launcher does not have.
TEST(GameEndToEnd, EditorSwitchShowsABox) {
  if (!HaveData()) GTEST_SKIP() << "data set not built";
  fs::path dir = FreshFolder("editor");
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", dir / "data.pak");
  RunResult run = RunGame(dir, "3 shot box.png\n4 tap 13\n", "-ed");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(ReadFile(dir / "vx4.log").find("The mission editor is not part of this version yet."), std::string::npos);
  PixmapPtr box = LoadPixmap((dir / "box.png").string());
  ASSERT_TRUE(box) << run.output;
  // The box (frame, text, button) stands in the middle of an otherwise
  // empty screen.
  const uint32_t empty = ReadPixel(*box, 1000, 700);
  int drawn = 0, samples = 0, elsewhere = 0;
  for (int y = 305; y < 465; y += 3) {
    for (int x = 255; x < 770; x += 3, ++samples) drawn += ReadPixel(*box, x, y) != empty;
  }
  for (int y = 100; y < 250; y += 5) {
    for (int x = 100; x < 900; x += 5) elsewhere += ReadPixel(*box, x, y) != empty;
  }
  EXPECT_GT(drawn, samples / 5);
  EXPECT_EQ(elsewhere, 0);
}
