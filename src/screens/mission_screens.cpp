#include "screens/mission_screens.h"

#include "mission/mission_screens.h"
#include "screens/hangar_screen.h"
#include "screens/postflight_screen.h"

namespace {

// The hangar's pictures live from a mission's loading to its clean-up.
THangarImages hangarImages;

}  // namespace

void InstallMissionScreens() {
  missionScreens.loadHangar = [] { hangarImages = LoadHangarImages(); };
  missionScreens.releaseHangar = [] { hangarImages = THangarImages{}; };
  missionScreens.hangar = [](TPlayerPlane& plane, TLevel& level) { HangarScreen(hangarImages, plane, level); };
  missionScreens.postFlight = PostFlightScreen;
}
