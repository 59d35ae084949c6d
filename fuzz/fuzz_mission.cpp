// Any bytes read as a level must fly: the level is loaded through the game's
// reader and its mission runs headless for a few hundred simulation steps
// and frames with the player's aircraft in the air over the home airfield,
// firing and bombing. The game's own data set supplies units and pictures:
// VX4_FUZZ_DATA names its resource folder, by default the one the test
// build made (CI builds it before the fuzz targets).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/mission_clock.h"
#include "base/mouse_state.h"
#include "base/process_state.h"
#include "gfx/graphics.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "mission/mission_run.h"
#include "res/pak.h"
#include "world/level.h"
#include "world/player_plane.h"

namespace {

constexpr int kFrames = 100;  // at 60 frames a second, about 200 steps of 8 ms

std::string DataFolder() {
  if (const char* folder = std::getenv("VX4_FUZZ_DATA")) return folder;
  return VX4_FUZZ_DEFAULT_DATA;
}

// Level flight high above the home airfield, engines running, load aboard.
void TakeToTheAir(TPlayerPlane& plane) {
  plane.alive = 1;
  plane.angle = 0;
  plane.planeY = 300;
  plane.gearDown = 0;
  plane.engineOn = 1;
  plane.speed = 4;
  plane.targetThrust = 4;
  plane.throttle = 2;
  plane.sortieStarted = 1;
  plane.autoSequence = 0;
  plane.fuel = 20;
  plane.bombs = 6;
  plane.ammo23 = 45;
  plane.ammo762 = 90;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  InitPlatform(true);
  const std::string data = DataFolder();
  if (!std::filesystem::is_directory(std::filesystem::path(data) / "units")) {
    std::fprintf(stderr, "fuzz_mission: no game data in \"%s\" (build the data set or set VX4_FUZZ_DATA)\n",
                 data.c_str());
    std::exit(1);
  }
  RegisterPakStreams();
  SetLooseDataFolder(data);
  UseFakeClock(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TLevelPtr level = LoadLevelFromBytes(std::vector<uint8_t>(data, data + size), "fuzz.lvl");
  if (!level) return 0;
  currentMission = std::make_unique<TMissionRun>();
  currentMission->Start(std::move(level), "");
  TPlayerPlane& plane = *currentMission->plane;
  PlaceAtAirfield(plane, nullptr);
  hangarShown = true;  // no hangar: the flight starts at once
  if (homeAirfield) TakeToTheAir(plane);
  MissionResult() = 0;
  StartMissionClock(TimeMs());
  ResetInput();
  for (int frame = 0; frame < kFrames && MissionResult() == 0; ++frame) {
    // The pointer sweeps the screen; both guns fire and a bomb drops now and then.
    InputMouseMoveEvent(100 + frame * 9 % 800, 60 + frame * 7 % 560);
    InputMouseButtonEvent(1, frame % 20 < 10);
    InputMouseButtonEvent(3, frame % 30 == 0);
    AdvanceClock(16);
    UpdateMouseState();
    RunFrameSteps(TimeMs(), [] { currentMission->Update(); });
    currentMission->Draw();
    EndFrameClock(TimeMs());
  }
  ResetInput();
  CleanUpMission();
  return 0;
}
