#pragma once
// The screens a running mission opens that live in the layers above it: the
// hangar and the post-flight sheet. The program installs them at start-up
// (InstallMissionScreens); without them a mission flies with the level's own
// load and ends without a sheet.
#include <array>
#include <functional>

#include "world/level_records.h"

class TPlayerPlane;
struct TLevel;

struct TMissionScreens {
  // Loads the hangar's pictures with the mission; frees them after it.
  std::function<void()> loadHangar, releaseHangar;
  // Runs the hangar until the aircraft takes off or the mission is left.
  std::function<void(TPlayerPlane& plane, TLevel& level)> hangar;
  // Shows the results of the finished mission; true when the player asked
  // to fly it again.
  std::function<bool(bool quickMission, const std::array<TTarget, 3>& targets)> postFlight;
};

extern TMissionScreens missionScreens;
