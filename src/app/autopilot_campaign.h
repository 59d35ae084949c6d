#pragma once
// `vx4 -autopilot-campaign [hardcore|continue]`: a whole campaign flown by the
// autopilot through the real screens. An input robot answers each screen as
// it comes up, the way a player would with the mouse and the keyboard: the
// login (the folder's first profile, or a new one), New campaign on the main
// menu, the difficulty (arcade flying; hardcore play when asked), the map's
// start button, the post-flight sheet's OK, the upgrade shop in hardcore (a
// simple buying rule), every message box, the victory page and the
// high-score question (answered no), and Exit. The autopilot takes the
// player's seat in each mission and loads the aircraft in the hangar.
// "continue" goes on with the profile's campaign (Continue on the menu)
// instead of starting a new one, in the difficulty the profile chose.
//
// Standard output gets one JSON line per mission flown ("stage", "level",
// "missionResult", "targets", "sorties", "aircraftLost", "hull", "reserve",
// "rssKb", "simulatedMs") and a last line with the outcome ("victory",
// "lost" or "stopped"), the stage reached, the profile's counters, the
// reserve and the wall time.
#include <string>

// Runs the campaign from the main menu; the exit status is 0 when it ended
// (won or lost) and 3 when the robot gave up (a stage that could not be
// flown to a result).
enum class TCampaignStart { kArcade, kHardcore, kContinue };
int RunAutopilotCampaign(TCampaignStart start);
