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
#include "vx4_command.h"

namespace fs = std::filesystem;

namespace {

TCommandRun Autopilot(const fs::path& dir, const std::string& arguments) {
  return RunVx4(dir, "-autopilot " + arguments);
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
  const TCommandRun first = Autopilot(scratch_.path(), "01");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(JsonField(first.output, "level"), "\"01\"");
  EXPECT_EQ(JsonField(first.output, "won"), "true") << first.output;
  EXPECT_EQ(JsonField(first.output, "missionResult"), "1") << "finished from the hangar";
  EXPECT_EQ(JsonField(first.output, "targets"),
            "[{\"kind\":1,\"state\":1},{\"kind\":3,\"state\":1},{\"kind\":1,\"state\":1}]");
  EXPECT_GE(std::stoi(JsonField(first.output, "bombs")), 2) << "the bridge takes bombs";
  EXPECT_GE(std::stoi(JsonField(first.output, "photos")), 1) << "the depot is photographed";
  EXPECT_GE(std::stoi(JsonField(first.output, "sorties")), 2) << "home to reload";
  EXPECT_FALSE(fs::exists(scratch_ / "users.sav")) << "no profile is written";

  const TCommandRun second = Autopilot(scratch_.path(), "01");
  const std::regex wall(",\"wallMs\":[0-9]+");
  EXPECT_EQ(std::regex_replace(second.output, wall, ""), std::regex_replace(first.output, wall, ""));
}

// The supply level: every crate comes from the player's own aircraft (the
// level places no crate unit), so the drop proves the crate definitions are
// found without one.
TEST_F(AutopilotCommand, WinsTheCratesForThePartisansWithCratesFromTheAircraft) {
  const TCommandRun run = Autopilot(scratch_.path(), "06");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(JsonField(run.output, "won"), "true") << run.output;
  EXPECT_EQ(JsonField(run.output, "targets"),
            "[{\"kind\":4,\"state\":1},{\"kind\":2,\"state\":1},{\"kind\":1,\"state\":1}]");
  EXPECT_GE(std::stoi(JsonField(run.output, "crates")), 3) << run.output;
}

TEST_F(AutopilotCommand, ALevelThatCannotBeLoadedIsRefused) {
  const TCommandRun run = Autopilot(scratch_.path(), "no_such_level");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_FALSE(fs::exists(scratch_ / "users.sav"));
}

}  // namespace
