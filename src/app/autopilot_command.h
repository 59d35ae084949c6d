#pragma once
// `vx4 -autopilot NAME [hardcore]`: the autopilot flies level NAME as a
// quick mission with a fresh aircraft table of the difficulty (0 arcade,
// 1 hardcore) under a pilot that is never saved, and the outcome is printed
// as one line of JSON on standard output.
#include <string>

// Runs the flight; the exit status: 0 flown (won or lost), 2 when the level
// cannot be loaded.
int RunAutopilotCommand(const std::string& level, bool hardcore);
