#pragma once
// The program body: start-up, the graphics loop and shut-down.
#include <string>
#include <vector>

struct TCommandLine {
  bool editorMode = false;
  bool windowed = false;
};

// Only the first argument after the program name counts: "-ed" starts the
// editor, otherwise "-w" opens a window.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// Runs the whole program; returns the process exit status.
int RunProgram(int argc, char** argv);
