// Recorded flights replayed by the real vx4, headless, and checked through
// the flight trace (one JSON object per simulation step).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the replay `name` in a scratch folder; the trace's lines.
std::vector<std::string> Replay(const std::string& name) {
  const fs::path dir = fs::path(VX4_BINARY_DIR) / "e2e" / ("replay_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", dir / "data.pak");
  fs::copy_file(fs::path(VX4_TEST_DATA_DIR) / "replays" / (name + ".txt"), dir / "script.txt");
  const std::string command = "cd '" + dir.string() +
                              "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt VX4_TRACE=trace.jsonl timeout 240 '" +
                              std::string(VX4_BINARY_DIR) + "/vx4' -w >/dev/null 2>&1";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  std::vector<std::string> lines;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  fs::remove_all(dir);
  return lines;
}

// The "targets" array of a trace line, as written.
std::string Targets(const std::string& line) {
  const size_t from = line.find("\"targets\":[");
  if (from == std::string::npos) return "";
  return line.substr(from, line.find(']', from) - from + 1);
}

TEST(MissionReplay, ACrashFailsTheWithoutLossTargetForGood) {
  if (!fs::exists(fs::path(VX4_RUN_DIR) / "data.pak")) GTEST_SKIP() << "data set not built";
  const std::vector<std::string> trace = Replay("02_crash");
  ASSERT_GT(trace.size(), 900u);
  const std::string open = R"({"kind":5,"active":1,"state":0,)";
  const std::string failed = R"({"kind":5,"active":1,"state":2,)";
  EXPECT_NE(Targets(trace[300]).find(open), std::string::npos) << Targets(trace[300]);
  // After the crash the target stays failed, through the next aircraft's
  // take-off, and the live counter shows it.
  EXPECT_NE(Targets(trace.back()).find(failed), std::string::npos) << Targets(trace.back());
  EXPECT_NE(trace.back().find("\"targetsFailed\":1"), std::string::npos);
  EXPECT_NE(trace.back().find("\"alive\":1"), std::string::npos);
}

}  // namespace
