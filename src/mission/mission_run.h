#pragma once
// One mission from its loading screen to its clean-up. TMissionRun holds the
// state of the running mission and fixes the order in which its parts are
// stepped and drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mission/instrument_panel.h"
#include "world/level.h"
#include "world/player_plane.h"

class TMissionRun {
 public:
  TMissionRun() = default;
  TMissionRun(const TMissionRun&) = delete;
  TMissionRun& operator=(const TMissionRun&) = delete;
  virtual ~TMissionRun() = default;

  // Slot order matters: the instrument panel overrides the drawing slots.
  virtual void Update();  // one simulation step
  // False (with a log line) when the level cannot be loaded.
  virtual bool Load(const std::string& levelName, const std::string& dateText);
  // Sets the mission up on a level already read: its pictures, targets and
  // the player's aircraft (not yet placed).
  void Start(TLevelPtr loaded, const std::string& dateText);
  virtual void Draw();  // one frame
  virtual void DrawPanel();
  virtual void DrawAim();
  virtual void Unload();

  // Opens the hangar when the aircraft has just been placed on an airfield.
  void OpenHangarAfterPlacement();

  TLevelPtr level;
  std::unique_ptr<TPlayerPlane> plane;  // the player's aircraft
  std::string dateText;
  TPanelImages panelImages;
  TLowFuelWarning lowFuel;
};

class TAutopilot;

extern std::unique_ptr<TMissionRun> currentMission;

// The pilot of the missions that follow: the autopilot, or null for the
// player's own devices. The autopilot's missions start without waiting for a
// key after the loading screen.
void FlyWithAutopilot(TAutopilot* pilot);
TAutopilot* MissionAutopilot();
extern int missionCompleted;

// Everything a mission leaves behind (the current mission included), so
// the next one starts clean.
void CleanUpMission();

// The mission result of the logged-in player (a scratch value when nobody is
// logged in): 0 running, 1..3 over, 4 replay, 5 aborted.
uint8_t& MissionResult();

// Plays the level `levelName` (a file in the level folder) as a mission;
// 1 when it ended with a result the player did not replay, else 0.
int RunMission(const std::string& levelName, const std::string& dateText, bool quickMission);

// The level files of the data set, sorted by name.
std::vector<std::string> MissionLevelNames();
