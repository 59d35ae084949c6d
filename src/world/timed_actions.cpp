/*
 * Keeps a global list of named timed actions and steps them. Schedule stamps each new action with
 * the current value of its chosen clock. ProcessTimedActions turns every action into a
 * TTimedActionStep, applies the built-in effect for its name, then calls any handler registered
 * under that name, and removes the action after its expired step. Built-in effects write the
 * shared photoMorphFactor, the screen origin, or a unit's angle and frame, or leave a value in the
 * step for the handler. SWAP_PLANE hands over to SWAP_PLANE_PHASE2 when it expires.
 */
#include "world/timed_actions.h"

#include <map>

#include "base/mission_clock.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "world/air_unit.h"
#include "world/unit.h"

TObjectList<TTimedAction>& timedActions = *new TObjectList<TTimedAction>(true);
float photoMorphFactor = 0;

namespace {

// Built on the first call, so registration does not depend on the order in which statics in other
// files are initialised.
std::map<std::string, TTimedActionHandler>& Handlers() {
  static std::map<std::string, TTimedActionHandler> handlers;
  return handlers;
}

int64_t ClockOf(bool missionClock) { return missionClock ? int64_t{missionTime} : int64_t{TimeMs()}; }

// elapsed / duration, or 1 for an action without duration.
float Progress(const TTimedActionStep& s, const TTimedAction& a) {
  return a.duration > 0 ? static_cast<float>(s.elapsed) / static_cast<float>(a.duration) : 1.0f;
}
float RemainingShare(const TTimedActionStep& s, const TTimedAction& a) {
  return a.duration > 0 ? static_cast<float>(s.remaining) / static_cast<float>(a.duration) : 0.0f;
}

// What the action itself does at this step; `step.value` is filled in for
// the handler of the part that owns the effect.
void RunBuiltIn(TTimedAction& a, TTimedActionStep& step) {
  const std::string& n = a.name;
  if (n == "PHOTO_MORPHING_ON") {
    // Each ramp follows Progress while it runs; the expired step pins the exact end value.
    photoMorphFactor = step.expired ? 1.0f : Progress(step, a);
  } else if (n == "PHOTO_MORPHING_OFF") {
    photoMorphFactor = step.expired ? 0.0f : 1.0f - Progress(step, a);
  } else if (n == "PHOTO_ACTIVATE") {
    step.value = step.expired ? 1.0f : Progress(step, a);
  } else if (n == "SHASSI_OFF") {
    // The gear moves in whole frames: with duration 900 and 600 ms left, OFF gives 3 - 2 = 1 and
    // ON gives 2.
    step.value = step.expired ? 3.0f : static_cast<float>(static_cast<int>(3.0f - 3.0f * RemainingShare(step, a)));
  } else if (n == "SHASSI_ON") {
    step.value = step.expired ? 0.0f : static_cast<float>(static_cast<int>(3.0f * RemainingShare(step, a)));
  } else if (n == "SCREEN_SHOCK") {
    if (step.expired) {
      SetOrigin(0, 0);
    } else if (TimeMs() % 50 > 25) {
      SetOrigin(static_cast<float>(RandomInt(-a.param, a.param)), static_cast<float>(RandomInt(-a.param, a.param)));
    }
  } else if (n == "PIKE") {
    // The spin frame goes to the aircraft's handler; the nose tips here.
    if (!step.expired) {
      // The spin frame runs 0..29 and advances once per 67 ms.
      step.value = static_cast<float>(TimeMs() / 67 % 30);
      if (playerPlane) playerPlane->angle += playerPlane->dir == 0 ? 0.4f : -0.4f;
    }
  } else if (n == "PLANE_PIKE") {
    if (!step.expired && a.target) {
      TUnit& u = *a.target;
      // Frames 40..68 cycle the same way, while the nose turns 0.2 per step until it reaches ±90.
      u.frame = static_cast<float>(TimeMs() / 67 % 29 + 40);
      if (u.dir == -1 && u.angle > -90)
        u.angle -= 0.2f;
      else if (u.dir != -1 && u.angle < 90)
        u.angle += 0.2f;
    }
  } else if (n == "SWAP_PLANE") {
    // Phase two gets a fresh start on the mission clock, the same duration and param 1.
    if (step.expired && a.target) Schedule("SWAP_PLANE_PHASE2", a.duration, 1, a.target, true);
  } else if (n == "SWAP_PLANE_PHASE2") {
    if (auto* plane = dynamic_cast<TAirUnit*>(a.target)) plane->TurnStep(a, step);
  }
}

}  // namespace

void SetTimedActionHandler(const std::string& name, TTimedActionHandler handler) {
  if (handler)
    Handlers()[name] = std::move(handler);
  else
    Handlers().erase(name);
}

void ClearTimedActionHandlers() { Handlers().clear(); }

TTimedAction* Schedule(const std::string& name, int64_t duration, int32_t param, TUnit* target, bool useMissionClock) {
  auto action = std::make_shared<TTimedAction>();
  action->duration = duration;
  action->start = ClockOf(useMissionClock);
  action->name = name;
  action->param = param;
  action->target = target;
  action->missionClock = useMissionClock;
  return timedActions.Add(std::move(action));
}

void Cancel(const std::string& name, TUnit* target) {
  timedActions.RemoveFirst([&](const TTimedAction& a) { return a.name == name && a.target == target; });
}

void CancelAllFor(const TUnit* unit) {
  if (!unit) return;
  // Repeats until no action for the unit is left.
  while (timedActions.RemoveFirst([&](const TTimedAction& a) { return a.target == unit; })) {
  }
}

bool IsScheduled(const std::string& name, const TUnit* target) {
  return timedActions.FindFirst([&](const TTimedAction& a) { return a.name == name && a.target == target; });
}

void ProcessTimedActions() {
  timedActions.ForEach([](TTimedAction& a) {
    TTimedActionStep step;
    step.clock = ClockOf(a.missionClock);
    // With start 1000, duration 500 and clock 1600: elapsed is 600, remaining -100, half 250, and
    // the action is expired.
    step.elapsed = step.clock - a.start;
    step.remaining = a.start + a.duration - step.clock;
    step.half = a.duration / 2;
    // An aircraft about to turn waits `param` ms, then turns for `duration`.
    const int64_t length = a.name == "SWAP_PLANE" ? a.param : a.duration;
    // The comparison is strict, so at exactly start + length the action still runs once more.
    step.expired = a.start + length < step.clock;
    const bool aimed = a.name == "PLANE_PIKE" || a.name == "SWAP_PLANE" || a.name == "SWAP_PLANE_PHASE2";
    if (aimed && !a.target) {
      if (step.expired) timedActions.Remove(&a);
      return;
    }
    RunBuiltIn(a, step);
    auto handler = Handlers().find(a.name);
    if (handler != Handlers().end()) {
      // A copy: the handler may replace itself.
      const TTimedActionHandler run = handler->second;
      run(a, step);
    }
    // Removal comes after the handler, so the handler sees the expired step once.
    if (step.expired) timedActions.Remove(&a);
  });
}
