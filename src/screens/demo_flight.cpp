#include "screens/demo_flight.h"

#include <array>

#include "base/mission_clock.h"
#include "base/process_state.h"
#include "gfx/harness.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "mission/autopilot.h"
#include "mission/mission_run.h"
#include "mission/mission_screens.h"
#include "profile/aircraft_spec.h"
#include "profile/user.h"
#include "res/texts.h"
#include "screens/autopilot_hangar.h"
#include "screens/campaign.h"
#include "screens/quick_missions.h"

std::vector<std::string> DemoLevels(const TUser& player) {
  std::vector<std::string> levels;
  for (const TCFItem& item :
       MakeQuickMissions(LoadTextLines(ResourcePrefix + "ui\\quick\\quick.txt"), player.mission, unlockQuick))
    if (!item.locked && !item.levelFile.empty()) levels.push_back(item.levelFile);
  return levels;
}

void DemoFlight() {
  if (!currentUser) return;
  const UserPtr player = currentUser;
  const std::vector<std::string> levels = DemoLevels(*player);
  if (levels.empty()) return;
  const std::string level = levels[static_cast<size_t>(RandomInt(0, static_cast<int>(levels.size()) - 1))];

  // The stand-in: the player's options (so the sounds play at the menu's
  // volume), arcade flying, a fresh aircraft table; never saved.
  const UserPtr pilot = CreateUser();
  pilot->name = player->name;
  pilot->face = player->face;
  pilot->options = player->options;
  pilot->arcade = 1;
  pilot->hardcore = 0;
  pilot->plane = LoadAircraftSpec(false).value_or(TAircraftSpec{});
  SetCurrentUser(pilot);

  TAutopilot autopilot(pilot->keys);
  const TMissionScreens keptScreens = missionScreens;
  missionScreens.hangar = AutopilotHangar;
  missionScreens.postFlight = [](bool, const std::array<TTarget, 3>&) { return false; };  // no sheet
  FlyWithAutopilot(&autopilot);
  // After each frame: any input, or the demo's time up, leaves the mission
  // as an abort does; the input is taken away so the mission's own keys
  // (Escape's question, help, screenshot) do not see it.
  const uint64_t activity = InputActivity();
  const TInputRobot keptRobot = SetInputRobot([activity](const std::vector<std::string>&) {
    if (InputActivity() == activity && missionTime < kDemoLengthMs) return;
    MissionResult() = 5;
    FlushKeys();
    FlushMouse();
  });
  RunMission(level, CampaignDate(player->mission), true);
  SetInputRobot(keptRobot);
  FlyWithAutopilot(nullptr);
  missionScreens = keptScreens;
  SetCurrentUser(player);
}
