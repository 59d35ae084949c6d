#pragma once
// The post-flight results screen and the mission-notes page.
#include <array>

#include "world/level_records.h"

// Rates the finished mission of the logged-in player against the level's
// three targets and shows the sheet until OK or Replay. `quickMission`
// shows the same sheet but changes nothing in the profile. True when the
// player asked to fly the mission again.
bool PostFlightScreen(bool quickMission, const std::array<TTarget, 3>& targets);

// The notes page of campaign mission `mission` ("level\postinfo\"), for the
// developer console; nothing when the mission has no notes.
void ShowPostInfo(int mission);
