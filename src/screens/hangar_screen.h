#pragma once
// The hangar: a modal screen inside a running mission in which the player
// loads the aircraft from the level's stock and may end the mission.
#include <array>
#include <string>
#include <vector>

#include "gfx/render.h"

class TPlayerPlane;
struct TLevel;

struct THangarImages {
  ImagePtr main, plus, minus, fullFuel, exits, fly;
  ImagePtr fuelCell, camera, crate, bayFull, bayEmpty;
  std::array<ImagePtr, 6> rackBomb, rackFree;
  ImagePtr box23, box23Free, box762, box762Free;
};

// Loads the hangar's pictures with the mission; a missing one stops the
// program, except the pressed take-off button, which is drawn when present.
THangarImages LoadHangarImages();
// The resource paths LoadHangarImages requires.
std::vector<std::string> HangarImageFiles();

// Runs the hangar until the aircraft takes off or the mission is left (the
// player's missionResult is then set). The time spent here is not mission
// time.
void HangarScreen(const THangarImages& images, TPlayerPlane& plane, TLevel& level);
