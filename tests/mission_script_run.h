#pragma once
// Runs one mission in the real vx4, headless, from an input script whose
// frames count from the mission's first frame (the login and the choice of
// the level are put in front of it here), and reads back the flight trace:
// one JSON object per simulation step.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "vx4_command.h"

namespace mission_run {

namespace fs = std::filesystem;

inline bool DataBuilt() { return fs::exists(fs::path(VX4_RUN_DIR) / "data.pak"); }

// The text of `path`; empty when it cannot be read.
inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A number field of one trace line: the first field of that name at or
// after the object `within` ("" for the whole line).
inline double Field(const std::string& line, const std::string& name, const std::string& within = "") {
  size_t from = 0;
  if (!within.empty()) {
    from = line.find("\"" + within + "\":");
    if (from == std::string::npos) {
      ADD_FAILURE() << "no object " << within;
      return 0;
    }
  }
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key, from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no field " << name;
    return 0;
  }
  return std::strtod(line.c_str() + at + key.size(), nullptr);
}

// The `state` of each of the three targets in one trace line (-1 for a
// missing one).
inline std::vector<int> TargetStates(const std::string& line) {
  std::vector<int> states;
  size_t at = line.find("\"targets\":[");
  const size_t end = at == std::string::npos ? at : line.find(']', at);
  while (at != std::string::npos && (at = line.find("\"state\":", at + 1)) < end)
    states.push_back(std::atoi(line.c_str() + at + 8));
  return states;
}

struct TMissionTrace {
  std::string output;  // what vx4 printed
  int exitCode = -1;
  std::vector<std::string> steps;

  int Size() const { return static_cast<int>(steps.size()); }
  double At(int step, const std::string& name, const std::string& within = "") const {
    return Field(steps.at(static_cast<size_t>(step)), name, within);
  }
  // The first step from `from` on where the test holds; -1 if none.
  template <typename Test>
  int FindIf(Test test, int from = 0) const {
    for (int i = std::max(from, 0); i < Size(); ++i)
      if (test(steps[static_cast<size_t>(i)])) return i;
    return -1;
  }
  int Find(const std::string& name, double value, int from = 0, const std::string& within = "") const {
    return FindIf([&](const std::string& line) { return Field(line, name, within) == value; }, from);
  }
};

// The login with a new profile (arcade mode), the flight list opened from
// the main menu with F (the run folder needs "console.ini" for it) and level `listIndex` (1 for the first of the data
// set's levels) chosen and started with M at frame 25. The one place the
// scripts that fly a mission get their way into it.
inline std::string LoginAndChoose(int listIndex) {
  std::string script = "5 click 356 286\n10 click 297 349\n15 click 528 349\n18 tap 70\n";
  if (listIndex > 1) script += "21 click 100 " + std::to_string(540 + 16 * listIndex) + "\n";
  return script + "25 tap 77\n";
}

// LoginAndChoose, then the loading screen's wait is ended as soon as it asks,
// and `flight` runs from the mission's first frame.
inline std::string ScriptFor(int listIndex, const std::string& flight) {
  return LoginAndChoose(listIndex) + "26 wait ready 5000\n0 tap 32\n0 wait mission 500\n" + flight;
}

// Runs the game headless in `dir` on its script.txt (at most `timeoutSeconds`)
// and reads its output, exit code and flight trace.
inline TMissionTrace RunScript(const fs::path& dir, int timeoutSeconds) {
  TMissionTrace result;
  const std::string command = "cd '" + dir.string() +
                              "' && VX4_HEADLESS=1 VX4_SCRIPT=script.txt VX4_TRACE=trace.jsonl timeout " +
                              std::to_string(timeoutSeconds) + " '" + std::string(VX4_BINARY_DIR) + "/vx4' -w 2>&1";
  const TCommandRun run = RunCommand(command);
  result.output = run.output;
  result.exitCode = run.exitCode;
  std::istringstream lines(ReadText(dir / "trace.jsonl"));
  for (std::string line; std::getline(lines, line);) result.steps.push_back(line);
  return result;
}

// Flies `flight` in level `listIndex` in a scratch folder of its own.
inline TMissionTrace Fly(const std::string& purpose, int listIndex, const std::string& flight) {
  TScratchFolder scratch(purpose);
  const fs::path& dir = scratch.path();
  fs::copy_file(fs::path(VX4_RUN_DIR) / "data.pak", dir / "data.pak");
  std::ofstream(dir / "console.ini");  // the tester's F key on the main menu
  std::ofstream(dir / "script.txt") << ScriptFor(listIndex, flight);
  return RunScript(dir, 280);
}

}  // namespace mission_run
