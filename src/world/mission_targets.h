#pragma once
// The three mission targets of the running level. Each is open until an
// event or its end time decides it, once and for good, as achieved (state 1)
// or failed (state 2). Game objects report what happens through the Report
// functions; UpdateTargets runs once per simulation step after the
// projectiles and keeps the live counters of the current user up to date.
#include <cstdint>
#include <string>

struct TLevel;
struct TTarget;
class TUnit;

// Effects the targets raise. The effects module installs them; while a hook
// is unset the effect is simply not shown.
struct TTargetEffects {
  // Red-tinted smoke marking a supply zone for `durationMs` (0: as long as
  // the mission lasts).
  void (*zoneSmoke)(int x, int y, int durationMs) = nullptr;
  // A text rising from (x, y), such as the delivered-crates count.
  void (*floatingText)(const std::string& text, int x, int y) = nullptr;
};
extern TTargetEffects targetEffects;

// The level whose targets the reports go to: set by StartTargets, null while
// no mission runs (every report is then ignored).
extern TLevel* targetsLevel;

// Begins reporting to `level`'s targets and routes the unit base's destroyed
// report here.
void StartTargets(TLevel& level);
void StopTargets();

// A unit's `alive` has just become 0. Air units report with withRecon false:
// an aircraft cannot spoil a reconnaissance target.
void ReportDestroyed(TUnit& unit, bool withRecon);
// An aircraft leaves over the edge of the level (still alive and listed).
void ReportLeft(TUnit& aircraft);
// A reconnaissance-marked unit has been photographed.
void ReportPhotographed(TUnit& unit);
// A crate or paratrooper has landed and been placed in the level.
void ReportLoadLanded(TUnit& load);
// The player's aircraft landed on the second airfield.
void ReportLanding();
// The player's aircraft crashed.
void ReportCrash();
// The mission is over.
void ReportMissionEnd();
// One simulation step: start and end times, and the live counters.
void UpdateTargets();

// The condition of `target` came true, or can no longer come true: the state
// that follows from its outcome (SUCCESS or FAIL). Does nothing once decided.
void ConditionMet(TTarget& target);
void ConditionMissed(TTarget& target);
