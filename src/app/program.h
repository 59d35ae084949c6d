#pragma once
// The program body: start-up, the graphics loop and shut-down.
#include <string>
#include <vector>

struct TCommandLine {
  bool editorMode = false;
  bool windowed = false;
  // "-autopilot NAME [hardcore]": the autopilot flies level NAME.
  std::string autopilotLevel;
  bool autopilotHardcore = false;
  // "-autopilot-campaign [hardcore|continue]": the autopilot flies a whole
  // campaign from the main menu (the difficulty in autopilotHardcore), or
  // goes on with the profile's.
  bool autopilotCampaign = false;
  bool autopilotContinue = false;
};

// Only the first argument after the program name counts: "-ed" starts the
// editor, "-autopilot" flies a level with the autopilot (the level and the
// difficulty follow it), "-autopilot-campaign" a whole campaign (the
// difficulty may follow), otherwise "-w" opens a window.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The mission editor's entry, registered by the program's main() (the editor
// lives in its own library with the desktop toolkit); returns the exit status.
using TEditorEntry = int (*)();
void SetEditorEntry(TEditorEntry entry);

// Runs the whole program; returns the process exit status.
int RunProgram(int argc, char** argv);
