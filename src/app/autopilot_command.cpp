/*
 * Flies one level under the autopilot and prints the outcome as a single JSON line.
 * RunAutopilotCommand loads the level, makes an unsaved pilot the current user, and replaces two
 * mission screens: the hangar with the autopilot's, and the post-flight sheet with a callback that
 * only notes the result and the target states. It then runs the mission with the autopilot
 * attached. Afterwards it restores the kept user and screens. The autopilot's tally, corrected by
 * the noted target states, goes to JsonLine, which calls Won for the "won" field.
 */
#include "app/autopilot_command.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "base/mission_clock.h"
#include "base/process_state.h"
#include "mission/autopilot.h"
#include "mission/mission_run.h"
#include "mission/mission_screens.h"
#include "profile/aircraft_spec.h"
#include "profile/user.h"
#include "res/pak.h"
#include "screens/autopilot_hangar.h"
#include "world/level.h"

namespace {

// True only when at least one target slot is in use and every used slot has state 1. A tally whose
// kinds are all kTargetNone reads as not won.
bool Won(const TAutopilotTally& tally) {
  bool any = false;
  for (size_t i = 0; i < tally.targetKinds.size(); ++i) {
    if (tally.targetKinds[i] == kTargetNone) continue;
    any = true;
    if (tally.targetStates[i] != 1) return false;
  }
  return any;
}

std::string JsonLine(const std::string& level, int result, const TAutopilotTally& tally, uint32_t simulatedMs,
                     long long wallMs) {
  std::string targets;
  for (size_t i = 0; i < tally.targetKinds.size(); ++i) {
    if (i) targets += ",";
    targets += "{\"kind\":" + std::to_string(tally.targetKinds[i]) +
               ",\"state\":" + std::to_string(tally.targetStates[i]) + "}";
  }
  std::string name;
  // Puts a backslash before each quote and backslash so the name stays one JSON string: a"b is
  // written as a\"b.
  for (char c : level) {
    if (c == '"' || c == '\\') name += '\\';
    name += c;
  }
  return "{\"level\":\"" + name + "\",\"won\":" + (Won(tally) ? "true" : "false") +
         ",\"missionResult\":" + std::to_string(result) + ",\"targets\":[" + targets +
         "],\"sorties\":" + std::to_string(tally.sorties) + ",\"aircraftLost\":" + std::to_string(tally.aircraftLost) +
         ",\"hull\":" + std::to_string(tally.hullPercent) + ",\"bombs\":" + std::to_string(tally.bombs) +
         ",\"crates\":" + std::to_string(tally.crates) + ",\"photos\":" + std::to_string(tally.photos) +
         ",\"simulatedMs\":" + std::to_string(simulatedMs) + ",\"wallMs\":" + std::to_string(wallMs) + "}";
}

}  // namespace

int RunAutopilotCommand(const std::string& level, bool hardcore) {
  const std::string file = level + ".lvl";
  if (!LoadLevel(DataPrefix + "level\\" + file)) {
    std::fprintf(stderr, "The level %s cannot be flown: %s\n", level.c_str(), LastLevelFault().c_str());
    return 2;
  }
  // A pilot of our own, never saved: the profiles stay as they are.
  const UserPtr pilot = CreateUser();
  pilot->arcade = 1;  // arcade flying in both: the take-off and the landing roll fly themselves
  pilot->hardcore = hardcore ? 1 : 0;
  // When no aircraft table loads, the pilot flies a default-constructed TAircraftSpec.
  pilot->plane = LoadAircraftSpec(hardcore).value_or(TAircraftSpec{});
  // Kept so the player's own profile is current again once the flight is over.
  const UserPtr kept = currentUser;
  SetCurrentUser(pilot);

  TAutopilot autopilot(pilot->keys);
  // Copied whole so the replaced hangar and post-flight screens can be put back after the run.
  const TMissionScreens keptScreens = missionScreens;
  missionScreens.hangar = AutopilotHangar;
  // No sheet (it would rate and save a profile): the end is only noted.
  int result = 0;
  TAutopilotTally final;
  bool ended = false;
  // Captures locals by reference, so it must not outlive this function. Before the screens are
  // restored it is only reachable during RunMission.
  missionScreens.postFlight = [&](bool, const std::array<TTarget, 3>& targets) {
    result = MissionResult();
    for (size_t i = 0; i < targets.size(); ++i) final.targetStates[i] = targets[i].state;
    ended = true;
    return false;
  };
  FlyWithAutopilot(&autopilot);
  // The wall time covers the mission run alone, not the level loading above.
  const auto start = std::chrono::steady_clock::now();
  RunMission(file, "", true);
  const auto wall = std::chrono::steady_clock::now() - start;
  TAutopilotTally tally = autopilot.Tally();
  // When the post-flight callback never ran, the autopilot's own target states stand and the
  // result is taken from the pilot instead.
  if (ended)
    tally.targetStates = final.targetStates;
  else
    result = pilot->missionResult;
  // Undone in reverse of the setup: autopilot detached, screens back, then the kept user current
  // again.
  FlyWithAutopilot(nullptr);
  missionScreens = keptScreens;
  SetCurrentUser(kept);

  // missionTime is the simulated milliseconds the mission clock counted, which differs from the
  // wall time measured here.
  const std::string line =
      JsonLine(level, result, tally, missionTime, std::chrono::duration_cast<std::chrono::milliseconds>(wall).count());
  std::printf("%s\n", line.c_str());
  // Flushed so a process reading standard output gets the line without waiting for exit.
  std::fflush(stdout);
  return 0;
}
