#pragma once
// Timed actions: named, time-limited actions that many parts of the game
// schedule (engine start, gear, turns, reloads, screen shake...). They are
// processed first in every simulation step, each on the clock it was
// scheduled with: the mission clock or real time.
#include <cstdint>
#include <functional>
#include <string>

#include "world/world_lists.h"

class TUnit;

struct TTimedAction {
  int64_t duration = 0;  // ms
  int64_t start = 0;     // clock value when scheduled
  std::string name;
  int32_t param = 0;
  TUnit* target = nullptr;
  bool missionClock = true;  // measured on missionTime, else real time
};

// Never destroyed: units that outlive it at exit still cancel their actions.
extern TObjectList<TTimedAction>& timedActions;

// How far an action has run at this step, and the value the action computes
// for its owner (gear frame, fade alpha...) where it computes one.
struct TTimedActionStep {
  int64_t clock = 0;
  int64_t elapsed = 0;
  int64_t remaining = 0;
  int64_t half = 0;
  bool expired = false;
  float value = 0;
};

// The player's aircraft, weapons and the mission's end register what an
// action does to them under the action's name; an action without a handler
// only runs its own bookkeeping. The handler runs every step while the
// action runs and once more with `expired` set, after which the action is
// removed. Actions aimed at an aircraft ("PLANE_PIKE", "SWAP_PLANE",
// "SWAP_PLANE_PHASE2") are ignored without a target.
using TTimedActionHandler = std::function<void(TTimedAction& action, const TTimedActionStep& step)>;
void SetTimedActionHandler(const std::string& name, TTimedActionHandler handler);  // empty clears
void ClearTimedActionHandlers();

// Cross-fade of the campaign map's photo, 0..1 ("PHOTO_MORPHING_ON/OFF").
extern float photoMorphFactor;

TTimedAction* Schedule(const std::string& name, int64_t duration, int32_t param, TUnit* target, bool useMissionClock);
// Removes the first action called `name` whose target is `target` (null
// matches null); nothing when there is none.
void Cancel(const std::string& name, TUnit* target);
// Removes every action aimed at `unit` (a unit that goes away).
void CancelAllFor(const TUnit* unit);
bool IsScheduled(const std::string& name, const TUnit* target);
void ProcessTimedActions();
