#pragma once
// The real vx4 run headless with command-line arguments in a folder, and
// the fields of the JSON lines it prints.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

struct TCommandRun {
  std::string output;  // standard output; standard error is dropped
  int exitCode = -1;
};

// Runs a shell command line: its standard output and exit status (-1 when
// it could not run or did not exit).
inline TCommandRun RunCommand(const std::string& command) {
  TCommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  while (fgets(buf, sizeof buf, pipe)) run.output += buf;
  const int raw = pclose(pipe);
  run.exitCode = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

inline TCommandRun RunVx4(const std::filesystem::path& dir, const std::string& arguments) {
  return RunCommand("cd '" + dir.string() + "' && VX4_HEADLESS=1 timeout 280 '" + std::string(VX4_BINARY_DIR) +
                    "/vx4' " + arguments + " 2>/dev/null");
}

// The raw text of a field of a one-line JSON object: a number, a quoted
// string or a flat array; empty when the line has no such field.
inline std::string JsonField(const std::string& line, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(line, m, std::regex("\"" + name + "\":(\\[[^\\]]*\\]|\"[^\"]*\"|[^,}]*)"))) return "";
  return m[1];
}
