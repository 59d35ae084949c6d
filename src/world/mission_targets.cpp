#include "world/mission_targets.h"

#include <cstdlib>

#include "base/mission_clock.h"
#include "profile/user.h"
#include "res/texts.h"
#include "world/level.h"
#include "world/unit.h"

TTargetEffects targetEffects;
TLevel* targetsLevel = nullptr;

namespace {

constexpr int kDeliveredText = 48;
// The delivered count rises from above the drop point.
constexpr int kDeliveredTextRise = 50;

// Started as the event rules see it: the start time lies strictly behind.
bool Started(const TTarget& t) { return int64_t{t.startTime} * 1000 < int64_t{missionTime}; }

bool Open(const TTarget& t) { return t.state == 0; }

// Calls fn(target) for every open, started target of the running level.
template <class Fn>
void ForStartedTargets(Fn&& fn) {
  if (!targetsLevel) return;
  for (TTarget& t : targetsLevel->targets)
    if (Open(t) && Started(t)) fn(t);
}

int AliveInGroup(int group) { return CountGroup(*targetsLevel, group, true); }

std::string DeliveredText(int counter) {
  std::string text = texts[kDeliveredText];
  const std::string number = std::to_string(counter);
  for (size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + number.size()))
    text.replace(at, 2, number);
  return text;
}

void StartSupplyZone(TLevel& level, const TTarget& t) {
  level.dropPoint = TPoint{t.pointX, t.pointY};
  level.dropPointScale = static_cast<float>(t.radius) * 2.0f / 101.0f;
  // Without an end time the zone stays marked for the rest of the mission.
  const int durationMs = t.endTime > 0 ? (t.endTime - t.startTime) * 1000 : 0;
  if (targetEffects.zoneSmoke) targetEffects.zoneSmoke(t.pointX, t.pointY, durationMs);
}

void RouteDestroyedReport(TUnit& unit, bool withRecon) { ReportDestroyed(unit, withRecon); }

// The current user's live counters count the decided targets.
void MirrorDecidedTargets() {
  if (!currentUser) return;
  TCampaignCounters& live = currentUser->liveCounters;
  live.targetsAchieved = live.targetsFailed = 0;
  if (!targetsLevel) return;
  for (const TTarget& t : targetsLevel->targets) {
    if (t.state == 1) ++live.targetsAchieved;
    if (t.state == 2) ++live.targetsFailed;
  }
}

}  // namespace

void ConditionMet(TTarget& t) {
  if (Open(t)) t.state = t.outcome == 1 ? 1 : 2;
}

void ConditionMissed(TTarget& t) {
  if (Open(t)) t.state = t.outcome == 1 ? 2 : 1;
}

void StartTargets(TLevel& level) {
  targetsLevel = &level;
  reportDestroyed = RouteDestroyedReport;
}

void StopTargets() {
  targetsLevel = nullptr;
  reportDestroyed = nullptr;
}

void ReportDestroyed(TUnit& u, bool withRecon) {
  ForStartedTargets([&](TTarget& t) {
    switch (t.kind) {
      case kTargetDestroy:
        if (u.group != t.group) return;
        if (++t.counter >= t.count) ConditionMet(t);
        return;
      case kTargetDefence:
        if (u.group == t.group) {
          ++t.counter;
          if (AliveInGroup(t.group) < t.count) ConditionMissed(t);
        } else if (u.group == t.orGroup) {
          ++t.orCounter;
          if (AliveInGroup(t.orGroup) < 1) ConditionMet(t);
        }
        return;
      case kTargetRecon:
        if (withRecon && u.group == t.group && AliveInGroup(t.group) < t.count) ConditionMissed(t);
        return;
      default:
        return;
    }
  });
}

// The departing aircraft is still alive and listed, hence the - 1.
void ReportLeft(TUnit& a) {
  ForStartedTargets([&](TTarget& t) {
    switch (t.kind) {
      case kTargetDestroy:
        if (a.group == t.group && t.counter + AliveInGroup(t.group) - 1 < t.count) ConditionMissed(t);
        return;
      case kTargetDefence:
        if (a.group == t.group) {
          --t.count;  // the aircraft got away safely: one fewer to protect
          if (AliveInGroup(t.group) - 1 < t.count) ConditionMissed(t);
        } else if (a.group == t.orGroup) {
          ++t.orCounter;
          if (AliveInGroup(t.orGroup) - 1 < 1) ConditionMet(t);
        }
        return;
      default:
        return;
    }
  });
}

void ReportPhotographed(TUnit& u) {
  ForStartedTargets([&](TTarget& t) {
    if (t.kind == kTargetRecon && u.group == t.group && ++t.counter >= t.count) ConditionMet(t);
  });
}

void ReportLoadLanded(TUnit& load) {
  if (!targetsLevel) return;
  for (TTarget& t : targetsLevel->targets) {
    if (t.kind != kTargetSupply || !t.active || !Open(t)) continue;
    if (std::abs(load.x - t.pointX) >= t.radius) continue;
    ++t.counter;
    if (targetEffects.floatingText)
      targetEffects.floatingText(DeliveredText(t.counter), t.pointX, t.pointY - kDeliveredTextRise);
    if (t.counter >= t.count) {
      ConditionMet(t);
      targetsLevel->dropPoint.reset();
    }
  }
}

// Landing on the second airfield achieves its target whatever the outcome
// and the start time say.
void ReportLanding() {
  if (!targetsLevel) return;
  for (TTarget& t : targetsLevel->targets)
    if (t.kind == kTargetSecondAirfield && Open(t)) t.state = 1;
}

void ReportCrash() {
  if (!targetsLevel) return;
  for (TTarget& t : targetsLevel->targets)
    if (t.kind == kTargetWithoutLoss && Open(t)) t.state = 2;
}

// No step follows the end, so the counters are brought up to date here: the
// profile adds them right after.
void ReportMissionEnd() {
  if (!targetsLevel) return;
  for (TTarget& t : targetsLevel->targets)
    if (t.kind == kTargetWithoutLoss && Open(t)) t.state = 1;
  MirrorDecidedTargets();
}

void UpdateTargets() {
  if (targetsLevel) {
    const int64_t now = missionTime;
    for (TTarget& t : targetsLevel->targets) {
      if (!Open(t) || t.kind == kTargetNone) continue;
      if (t.endTime > 0 && int64_t{t.endTime} * 1000 < now && t.active) {
        // A defended group that held out until the end has done its job.
        if (t.kind == kTargetDefence)
          ConditionMet(t);
        else
          ConditionMissed(t);
        if (t.kind == kTargetSupply) targetsLevel->dropPoint.reset();
      } else if (Started(t) && !t.active) {
        t.active = 1;
        if (t.kind == kTargetSupply) StartSupplyZone(*targetsLevel, t);
      }
    }
  }
  MirrorDecidedTargets();
}
