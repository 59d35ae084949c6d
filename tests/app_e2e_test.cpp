// The real vx4 executable, started headless with an input script.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gfx/render.h"
#include "gfx/stream.h"
#include "profile/user.h"
#include "profile/users_file.h"
#include "res/pak.h"
#include "scratch_folder.h"
#include "vx4_command.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status = -1;
  std::string output;
};

// Runs vx4 in `dir` with the given script; stdout and stderr are captured.
RunResult RunGame(const fs::path& dir, const std::string& script, const std::string& args = "-w",
                  const std::string& env = "") {
  std::ofstream(dir / "script.txt") << script;
  std::string command = "cd '" + dir.string() + "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt " + env + " timeout 120 '" +
                        std::string(VX4_BINARY_DIR) + "/vx4' " + args + " 2>&1";
  const TCommandRun run = RunCommand(command);
  RunResult result;
  result.output = run.output;
  result.status = run.exitCode;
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

TEST(GameEndToEnd, LogInThenFlightListClickAndEscape) {
  if (!HaveData()) GTEST_SKIP() << "data set not built";
  TScratchFolder scratch("e2e_title");
  const fs::path& dir = scratch.path();
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", dir / "data.pak");
  fs::copy(fs::path(VX4_RUN_DIR) / "music", dir / "music", fs::copy_options::recursive);
  std::ofstream(dir / "console.ini");  // the tester's F key
  // Login: next face, Create, Select; the main menu's F leads to the
  // flight list, whose start button asks its question, Escape
  // answers no; the first track's banner slides in and holds; Escape goes
  // back to the menu and Exit leaves.
  RunResult run = RunGame(dir,
                          "5 click 356 286\n"
                          "10 click 297 349\n"
                          "15 click 528 349\n"
                          "25 tap 70\n"
                          "35 mouse 500 400\n"
                          "40 shot before.png\n"
                          "41 click 859 584\n"
                          "50 shot after.png\n"
                          "55 tap 27\n"
                          "200 shot banner.png\n"
                          "210 tap 27\n"
                          "220 click 859 663\n");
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

  // The music banner's picture, not only its title: the record at its left
  // end (clear of any title) covers what was there before it slid in.
  PixmapPtr banner = LoadPixmap((dir / "banner.png").string());
  ASSERT_TRUE(banner);
  int changed = 0, total = 0;
  for (int y = 5 + 14; y < 5 + 42; ++y)
    for (int x = 728 + 20; x < 728 + 48; ++x, ++total) {
      const uint32_t a = ReadPixel(*before, x, y), b = ReadPixel(*banner, x, y);
      int diff = 0;
      for (int shift : {0, 8, 16})
        diff += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
      if (diff > 40) ++changed;
    }
  EXPECT_GT(changed, total / 2) << "no banner picture at the top right";
  EXPECT_EQ(ReadFile(dir / "vx4.log").find("Music file not found"), std::string::npos);
}

TEST(GameEndToEnd, MissingDataStopsWithAClearMessage) {
  TScratchFolder scratch("e2e_nodata");
  const fs::path& dir = scratch.path();
  RunResult run = RunGame(dir, "100 quit\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("data.pak"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(fs::canonical(dir).string()), std::string::npos) << run.output;
}

TEST(GameEndToEnd, CorruptDataStopsWithAClearMessage) {
  TScratchFolder scratch("e2e_baddata");
  const fs::path& dir = scratch.path();
  std::ofstream(dir / "data.pak", std::ios::binary) << "PAK\x01 this is not an archive";
  RunResult run = RunGame(dir, "100 quit\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("damaged"), std::string::npos) << run.output;
  EXPECT_NE(ReadFile(dir / "vx4.log").find("data.pak"), std::string::npos);
}

// A start without any usable display still leaves its reason in the log.
TEST(GameEndToEnd, NoDisplayIsLogged) {
  TScratchFolder scratch("e2e_nodisplay");
  const fs::path& dir = scratch.path();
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

// A modder's archive with one flipped byte in a picture: the message names
// that archive and what the decoder found, not only the picture.
TEST(GameEndToEnd, DamagedPictureNamesItsArchiveAndTheFault) {
  if (!HaveData()) GTEST_SKIP() << "data set not built";
  TScratchFolder scratch("e2e_damagedpicture");
  const fs::path& dir = scratch.path();
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", dir / "data.pak");
  const std::string picture = "ui\\main\\Normal.png";
  std::vector<uint8_t> bytes;
  {
    RegisterPakStreams();
    UnmountAll();
    const std::string savedLoose = LooseDataFolder();
    SetLooseDataFolder("");
    ASSERT_TRUE(MountPak((dir / "data.pak").string(), PakKey()));
    ASSERT_TRUE(ReadWholeStream("pak::" + picture, bytes));
    UnmountAll();
    SetLooseDataFolder(savedLoose);
  }
  bytes[bytes.size() / 2] ^= 0x40;
  std::string error;
  ASSERT_TRUE(WritePak((dir / "mod07.pak").string(), {{picture, bytes, false}}, true, PakKey(), error)) << error;

  RunResult run = RunGame(dir, "100 quit\n");
  EXPECT_NE(run.status, 0);
  const std::string log = ReadFile(dir / "vx4.log");
  for (const std::string& text : {run.output, log}) {
    EXPECT_NE(text.find("Damaged picture \"" + picture + "\" in archive \"mod07.pak\": PNG: "), std::string::npos)
        << text;
  }
}

namespace {

// The profile file of a run, read as the game reads it.
UserPtr FirstProfile(const fs::path& dir) {
  users.clear();
  if (LoadUsers((dir / "users.sav").string()) != TUsersLoad::Ok || users.empty()) return nullptr;
  UserPtr first = users.front();
  users.clear();
  return first;
}

std::string ConfigLine(const fs::path& dir, const std::string& key) {
  std::istringstream in(ReadFile(dir / "config.ini"));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

}  // namespace

// Every main-menu button opened and left, the options changed, kept with OK
// and found again by a second start, which also reopens its graphics after
// the window choice changes.
TEST(GameEndToEnd, MainMenuEveryButtonAndOptionsKeptAcrossARestart) {
  if (!HaveData()) GTEST_SKIP() << "data set not built";
  TScratchFolder scratch("e2e_menu");
  const fs::path& dir = scratch.path();
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", dir / "data.pak");
  RunResult run = RunGame(dir,
                          "60 shot logo.png\n"
                          "385 click 356 286\n"
                          "390 click 297 349\n"
                          "395 click 528 349\n"
                          "400 mouse 600 300\n"
                          "402 shot menu.png\n"
                          "405 click 859 301\n"  // continue: disabled without a campaign
                          "415 click 859 145\n"  // quick missions, left with Cancel
                          "425 click 645 730\n"
                          "435 click 859 355\n"  // web page: declined
                          "445 tap 27\n"
                          "455 click 859 457\n"  // museum, left with OK
                          "465 click 735 718\n"
                          "475 click 859 247\n"  // new campaign: the difficulty choice cancelled (stage 1)
                          "485 tap 27\n"
                          "495 click 859 301\n"  // continue: the campaign map, its hint, Exit and its box
                          "505 tap 13\n"
                          "510 shot map.png\n"
                          "515 click 985 327\n"
                          "525 tap 13\n"
                          "535 click 859 511\n"  // about, left with OK
                          "840 shot about.png\n"
                          "845 click 514 735\n"
                          "855 click 859 565\n"  // options
                          "865 click 283 319\n"  // vertical sync off
                          "870 click 295 441\n"  // music one louder
                          "880 click 915 270\n"  // the engine's key ...
                          "882 shot binding.png\n"
                          "885 tap 81\n"  // ... becomes Q
                          "895 shot bound.png\n"
                          "900 click 808 586\n"  // OK
                          "910 click 859 663\n",
                          "-w", "VX4_LOGOS=1");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* shot : {"logo.png", "menu.png", "map.png", "about.png", "binding.png", "bound.png"})
    EXPECT_TRUE(fs::exists(dir / shot)) << shot << " missing: a screen did not open\n" << run.output;
  EXPECT_EQ(ConfigLine(dir, "vsink_on"), "0");
  UserPtr profile = FirstProfile(dir);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->keys.engine, 81);
  EXPECT_EQ(profile->options.preset, 0);
  EXPECT_EQ(profile->options.musicVolume, 51);

  // The logo was lit, the bound key shows in the list.
  PixmapPtr logo = LoadPixmap((dir / "logo.png").string());
  ASSERT_TRUE(logo);
  EXPECT_NE(ReadPixel(*logo, 512, 330) & 0xFFFFFF, 0u) << "the logo is dark";
  PixmapPtr binding = LoadPixmap((dir / "binding.png").string()), bound = LoadPixmap((dir / "bound.png").string());
  ASSERT_TRUE(binding && bound);
  bool changed = false;
  for (int y = 262; y < 280 && !changed; ++y)
    for (int x = 880; x < 950 && !changed; ++x) changed = ReadPixel(*binding, x, y) != ReadPixel(*bound, x, y);
  EXPECT_TRUE(changed) << "the engine's cell did not change from E to Q";

  // Second start: the same pilot logs in, the options keep what was saved;
  // choosing a window reopens the graphics straight back into the menu.
  RunResult again = RunGame(dir,
                            "5 click 470 287\n"   // the first profile
                            "10 click 528 349\n"  // Select
                            "20 click 859 565\n"  // options
                            "30 click 283 363\n"  // in a window
                            "35 click 808 586\n"  // OK: the graphics reopen
                            "50 mouse 600 300\n"
                            "52 shot reopened.png\n"
                            "60 click 859 663\n");
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(ConfigLine(dir, "windowed"), "1");
  EXPECT_EQ(ConfigLine(dir, "vsink_on"), "0") << "read back at the start and kept";
  profile = FirstProfile(dir);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->keys.engine, 81);
  PixmapPtr menu = LoadPixmap((dir / "menu.png").string()), reopened = LoadPixmap((dir / "reopened.png").string());
  ASSERT_TRUE(menu && reopened) << again.output;
  for (int y : {145, 355, 663}) EXPECT_EQ(ReadPixel(*reopened, 800, y), ReadPixel(*menu, 800, y)) << "not the menu";
}
