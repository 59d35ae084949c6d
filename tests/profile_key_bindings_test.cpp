// Presets fill the bindings and fixed flags; WaitForInput reports the first
// input the player gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "profile/key_bindings.h"
#include "res/pak.h"

namespace fs = std::filesystem;

namespace {

// BindingKey and BindingAt use one index order over the kActionCount actions; keys and defaults
// list the actions in that order.
TEST(KeyBindingsTest, RecordOrderMatchesThePresetKeys) {
  const char* keys[] = {"engine", "up",    "down",   "low",  "medium", "high",   "bombs",
                        "gun762", "gun23", "wheels", "left", "right",  "gunall", "bombw"};
  TKeyBindings b;
  const uint8_t defaults[] = {69, 40, 38, 65, 83, 68, 67, 90, 88, 71, 37, 39, 78, 86};
  for (int i = 0; i < kActionCount; ++i) {
    EXPECT_EQ(BindingKey(i), keys[i]);
    EXPECT_EQ(BindingAt(b, i), defaults[i]) << keys[i];
  }
  // Reading the record as raw bytes ties the index order to memory: index 8, gun23, is also byte
  // 8.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&b)[8], 88);  // gun23 is the ninth byte
}

// The first line is the title. Every other line is a name, a tab and a code, and a trailing *
// marks the action as fixed. Names are trimmed and matched regardless of case, and unknown names
// such as flaps are skipped.
TEST(KeyBindingsTest, PresetSetsCodesAndFixedFlags) {
  TKeyBindings b;
  TFixedFlags fixed{};
  fixed[kFixedEngine] = true;  // a named action without "*" loses its mark
  const std::string title = ApplyPreset(
      "Mouse aiming\r\ngun23\t1*\r\n  ENGINE\t32  \r\n\r\nflaps\t9\r\nbombs\tx\r\nleft 12\r\ngunall\t 300*\r\n"
      "wheels\t70\r\nwheels\t72*\r\ndown\t-1\r\nup\t99999999999999999999",
      b, fixed);
  EXPECT_EQ(title, "Mouse aiming");
  EXPECT_EQ(b.gun23, 1);
  EXPECT_TRUE(fixed[kFixedGun23]);
  EXPECT_EQ(b.engine, 32);
  EXPECT_FALSE(fixed[kFixedEngine]);
  EXPECT_EQ(b.bombs, 0);  // not a number
  EXPECT_EQ(b.left, 37);  // no tab: ignored
  // Codes no key has are refused, not wrapped round to another key.
  const TKeyBindings defaults;
  // 300 is out of range, so gunall keeps its code and gets no fixed mark despite its *.
  EXPECT_EQ(b.gunall, defaults.gunall);
  EXPECT_FALSE(fixed[kFixedGunAll]);
  EXPECT_EQ(b.down, defaults.down);
  EXPECT_EQ(b.wheels, 72);  // the last line wins
  EXPECT_TRUE(fixed[kFixedWheels]);
  // The overlong number for up is refused as well, which leaves 40.
  EXPECT_EQ(b.up, 40);
  EXPECT_FALSE(fixed[kFixedUp]);
}

// Actions the preset does not name keep both their codes and their fixed flags. Here engine keeps
// 1 and the earlier bombs flag survives.
TEST(KeyBindingsTest, PartialPresetChangesOnlyWhatItNames) {
  TKeyBindings b;
  b.engine = 1;
  TFixedFlags fixed{};
  fixed[kFixedBombs] = true;
  ApplyPreset("Pitch only\nup\t87*\ndown\t83\n", b, fixed);
  TKeyBindings expected;
  expected.engine = 1;
  expected.up = 87;
  expected.down = 83;
  for (int i = 0; i < kActionCount; ++i) EXPECT_EQ(BindingAt(b, i), BindingAt(expected, i)) << BindingKey(i);
  TFixedFlags expectedFixed{};
  expectedFixed[kFixedBombs] = true;
  expectedFixed[kFixedUp] = true;
  EXPECT_EQ(fixed, expectedFixed);
}

// Each test points the loose data folder at a per-process folder that holds the presets and sets
// ResourcePrefix. TearDown restores both, so later tests see the old settings.
class PresetFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vx4_presets_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "ui" / "options" / "presets");
    savedLoose_ = LooseDataFolder();
    savedPrefix_ = ResourcePrefix;
    UnmountAll();
    RegisterPakStreams();
    SetLooseDataFolder(dir_.string());
    ResourcePrefix = "pak::";
  }
  void TearDown() override {
    SetLooseDataFolder(savedLoose_);
    ResourcePrefix = savedPrefix_;
    fs::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "ui" / "options" / "presets" / name, std::ios::binary) << text;
  }
  fs::path dir_;
  std::string savedLoose_, savedPrefix_;
};

// Mode 0 picks mouseN.ini, 1 picks keyboardN.ini and 2 picks joyN.ini; mode 7 also reads
// mouse2.ini. When the file is absent, the call returns an empty title and leaves engine at its
// default 69 with no fixed mark.
TEST_F(PresetFileTest, ModeChoosesTheFileAndMissingFilesChangeNothing) {
  Write("mouse2.ini", "Mouse two\nengine\t1\n");
  Write("keyboard1.ini", "Keys one\nengine\t2\n");
  Write("joy2.ini", "Pad two\nengine\t3*\n");
  struct Case {
    int mode, number;
    const char* title;
    uint8_t engine;
    bool fixed;
  };
  const Case cases[] = {{0, 2, "Mouse two", 1, false}, {7, 2, "Mouse two", 1, false}, {1, 1, "Keys one", 2, false},
                        {2, 2, "Pad two", 3, true},    {2, 1, "", 69, false},         {0, 4, "", 69, false}};
  for (const Case& c : cases) {
    TKeyBindings b;
    TFixedFlags fixed{};
    EXPECT_EQ(LoadPreset(c.mode, c.number, b, fixed), c.title) << c.mode << "/" << c.number;
    EXPECT_EQ(b.engine, c.engine) << c.mode << "/" << c.number;
    EXPECT_EQ(fixed[kFixedEngine], c.fixed) << c.mode << "/" << c.number;
  }
}

// TearDown stops the script and clears any close request, so a test that ends its wait by closing
// cannot end the next test's wait.
class WaitForInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInput();
    dir_ = fs::temp_directory_path() / ("vx4_wait_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    StopInputScript();
    ClearCloseRequest();
    ResetInput();
    fs::remove_all(dir_);
  }
  void Script(const std::string& text) {
    std::ofstream(dir_ / "script.txt") << text;
    ASSERT_TRUE(LoadInputScript((dir_ / "script.txt").string()));
  }
  fs::path dir_;
};

// The earlier frame wins. Within one frame, keys come before buttons, and among several keys the
// lowest code wins. A button reports its own number.
TEST_F(WaitForInputTest, ReportsTheFirstInputOfItsKind) {
  struct Case {
    const char* script;
    int code;
  };
  const Case cases[] = {
      {"2 wheel 1\n3 tap 65\n", kCodeWheel},  // the wheel before any key
      {"1 tap 90\n1 tap 65\n", 65},           // the lowest key of one frame
      {"1 click 10 10\n1 tap 32\n", 32},      // keys before buttons
      {"2 button 2 down\n", 2},               // right mouse button
  };
  for (const Case& c : cases) {
    ResetInput();
    // Key 70 is never an expected answer, so each case also shows that input given before the wait
    // is dropped.
    InputKeyEvent(70, true);  // pressed before the wait: flushed
    InputKeyEvent(70, false);
    Script(c.script);
    EXPECT_EQ(WaitForInput(), c.code) << c.script;
    StopInputScript();
  }
}

TEST_F(WaitForInputTest, ClosingTheWindowEndsTheWait) {
  Script("1 wheel 0\n");
  // 0 is what WaitForInput returns when a close request, and not an input, ends the wait.
  EXPECT_EQ(WaitForInput(), 0);
}

}  // namespace
