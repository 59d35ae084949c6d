// The autopilot command flown by the real vx4, headless: a hand-made level
// won from take-off to the hangar's finish, the same line on every run, and
// a level that cannot be flown refused without touching the folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

struct TRun {
  std::string line;  // standard output
  int exitCode = -1;
};

TRun Autopilot(const fs::path& dir, const std::string& arguments) {
  const std::string command = "cd '" + dir.string() + "' && VX4_HEADLESS=1 timeout 280 '" +
                              std::string(VX4_BINARY_DIR) + "/vx4' -autopilot " + arguments + " 2>/dev/null";
  TRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buf[1024];
  while (fgets(buf, sizeof buf, pipe)) run.line += buf;
  const int raw = pclose(pipe);
  run.exitCode = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::string Field(const std::string& line, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(line, m, std::regex("\"" + name + "\":(\\[[^\\]]*\\]|\"[^\"]*\"|[^,}]*)"))) return "";
  return m[1];
}

class AutopilotCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(VX4_RUN_DIR) / "data.pak")) GTEST_SKIP() << "data set not built";
    fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", scratch_ / "data.pak");
  }
  TScratchFolder scratch_{"autopilot"};
};

TEST_F(AutopilotCommand, WinsTheRiverCrossingAndFinishesFromTheHangarTheSameWayEachTime) {
  const TRun first = Autopilot(scratch_.path(), "01");
  ASSERT_EQ(first.exitCode, 0) << first.line;
  EXPECT_EQ(Field(first.line, "level"), "\"01\"");
  EXPECT_EQ(Field(first.line, "won"), "true") << first.line;
  EXPECT_EQ(Field(first.line, "missionResult"), "1") << "finished from the hangar";
  EXPECT_EQ(Field(first.line, "targets"),
            "[{\"kind\":1,\"state\":1},{\"kind\":3,\"state\":1},{\"kind\":1,\"state\":1}]");
  EXPECT_GE(std::stoi(Field(first.line, "bombs")), 2) << "the bridge takes bombs";
  EXPECT_GE(std::stoi(Field(first.line, "photos")), 1) << "the depot is photographed";
  EXPECT_GE(std::stoi(Field(first.line, "sorties")), 2) << "home to reload";
  EXPECT_FALSE(fs::exists(scratch_ / "users.sav")) << "no profile is written";

  const TRun second = Autopilot(scratch_.path(), "01");
  const std::regex wall(",\"wallMs\":[0-9]+");
  EXPECT_EQ(std::regex_replace(second.line, wall, ""), std::regex_replace(first.line, wall, ""));
}

// The supply level: every crate comes from the player's own aircraft (the
// level places no crate unit), so the drop proves the crate definitions are
// found without one.
TEST_F(AutopilotCommand, WinsTheCratesForThePartisansWithCratesFromTheAircraft) {
  const TRun run = Autopilot(scratch_.path(), "06");
  ASSERT_EQ(run.exitCode, 0) << run.line;
  EXPECT_EQ(Field(run.line, "won"), "true") << run.line;
  EXPECT_EQ(Field(run.line, "targets"), "[{\"kind\":4,\"state\":1},{\"kind\":2,\"state\":1},{\"kind\":1,\"state\":1}]");
  EXPECT_GE(std::stoi(Field(run.line, "crates")), 3) << run.line;
}

TEST_F(AutopilotCommand, ALevelThatCannotBeLoadedIsRefused) {
  const TRun run = Autopilot(scratch_.path(), "no_such_level");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.line, "");
  EXPECT_FALSE(fs::exists(scratch_ / "users.sav"));
}

}  // namespace
