// The profile file in the real vx4, headless: a file that cannot be read is
// never saved over, and damaged files keep a backup each.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gfx/render.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProfilesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path pak = fs::path(VX4_RUN_DIR) / "data.pak";
    if (!fs::exists(pak)) GTEST_SKIP() << "data set not built";
    dir_ = fs::path(VX4_BINARY_DIR) / "e2e" /
           ("profiles_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy_file(pak, dir_ / "data.pak");
  }
  void TearDown() override {
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
  }

  // Runs vx4 -w in the scratch folder with a script; true when it exits with 0.
  bool Run(const std::string& script, const std::string& environment = "") {
    std::ofstream(dir_ / "script.txt") << script;
    const std::string command = "cd '" + dir_.string() + "' && " + environment +
                                " VX4_HEADLESS=1 VX4_SCRIPT=script.txt timeout 120 '" + std::string(VX4_BINARY_DIR) +
                                "/vx4' -w 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    output_.clear();
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) output_ += buf;
    const int raw = pclose(pipe);
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
  }

  std::string Log() const { return ReadFile(dir_ / "vx4.log"); }

  fs::path dir_;
  std::string output_;
};

// Login clicks: next face, Create (saves), Select (saves), then Escape
// leaves the title screen.
constexpr const char* kCreateAndSelect = "5 click 356 286\n10 click 297 349\n15 click 528 349\n25 tap 27\n";

TEST_F(ProfilesEndToEnd, UnreadableProfileFileIsToldAndNeverSavedOver) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& users);
    const char* fault;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& users) { fs::create_directory(users); }, "is a folder"},
      // The game then reads its own memory at address 0: an I/O error.
      {"an I/O error", [](const fs::path& users) { fs::create_symlink("/proc/self/mem", users); },
       "read error: Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "users.sav");
    fs::remove_all(dir_ / "config.ini");
    c.make(dir_ / "users.sav");
    // A folder in place of the configuration file must not stop the start either.
    fs::create_directory(dir_ / "config.ini");
    // The box opens over the first login frame; Enter closes it (the frame
    // after the key still shows it). Then a profile is created and selected.
    ASSERT_TRUE(
        Run("2 shot box.png\n3 tap 13\n6 shot after.png\n"
            "10 click 356 286\n15 click 297 349\n20 click 528 349\n30 tap 27\n"))
        << output_;

    const std::string log = Log();
    EXPECT_NE(log.find("Profile file users.sav cannot be read (" + std::string(c.fault)), std::string::npos) << log;
    EXPECT_NE(log.find("Profiles not saved: users.sav"), std::string::npos) << log;
    EXPECT_NE(log.find("Configuration config.ini cannot be read (is a folder)"), std::string::npos) << log;
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(dir_ / "users.sav"))) << "saved over";
    EXPECT_FALSE(fs::exists(dir_ / "users.tmp"));

    // The player was told: a box stood in the middle of the login screen.
    PixmapPtr box = LoadPixmap((dir_ / "box.png").string());
    PixmapPtr after = LoadPixmap((dir_ / "after.png").string());
    ASSERT_TRUE(box && after);
    int differing = 0, samples = 0;
    for (int y = 300; y < 460; y += 4) {
      for (int x = 300; x < 720; x += 4, ++samples) differing += ReadPixel(*box, x, y) != ReadPixel(*after, x, y);
    }
    EXPECT_GT(differing, samples / 2);
  }
}

// Two bad starts in a row (a wrong key, then the right one) keep both
// damaged files: the second backup does not replace the first.
TEST_F(ProfilesEndToEnd, EveryDamagedStartKeepsItsOwnBackup) {
  ASSERT_TRUE(Run(kCreateAndSelect)) << output_;
  const std::string original = ReadFile(dir_ / "users.sav");
  ASSERT_FALSE(original.empty());

  ASSERT_TRUE(Run(kCreateAndSelect, "VX4_PROFILE_KEY=wrong")) << output_;
  EXPECT_EQ(ReadFile(dir_ / "users.sav.damaged"), original) << Log();
  const std::string underWrongKey = ReadFile(dir_ / "users.sav");

  ASSERT_TRUE(Run(kCreateAndSelect)) << output_;
  EXPECT_EQ(ReadFile(dir_ / "users.sav.damaged"), original) << "the first backup was overwritten";
  EXPECT_EQ(ReadFile(dir_ / "users.sav.damaged.2"), underWrongKey) << Log();
  EXPECT_NE(Log().find("kept as users.sav.damaged.2"), std::string::npos) << Log();
}

}  // namespace
