// The autopilot against raiders: it finds the enemy aircraft on their way to
// a defended unit, meets them, turns in behind and shoots them down from
// just outside the reach of their defensive guns.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/mission_clock.h"
#include "mission/autopilot.h"
#include "mission/autopilot_geometry.h"
#include "world/air_unit.h"
#include "world/level.h"
#include "world/player_plane.h"
#include "world/unit.h"
#include "world/unit_def_writer.h"

using namespace autopilot;

namespace {

constexpr double kBulletSpeed = 16;
constexpr double kDegrees = 180 / 3.14159265358979;
// A bomber's defensive guns fire at what comes within 360 pixels: the
// stand-off sits just beyond.
constexpr double kStandOff = 385;
// Bullets vanish after 768 pixels; fire only where they still arrive.
constexpr double kFireReach = 700;
// Closer than kMissBy within kLookSteps steps, an aircraft is dodged.
constexpr double kMissBy = 75;
constexpr double kLookSteps = 25;
// Meeting a raider head-on, the aircraft passes this far below it.
constexpr double kPassBelow = 110;
// Closer than this the aircraft breaks away instead of aiming: a touch is
// fatal.
constexpr double kBreakAway = 170;
// An attack point this close to a defended unit aims at it.
constexpr double kNearDefended = 250;
// The horizontal speed lost per step when the throttle falls to low.
constexpr double kSlowing = 0.01;

bool Raiding(const TAirUnit& a) {
  if (a.aiMode != kAiBomber && a.aiMode != kAiDiveBomber && a.aiMode != kAiAntiTank) return false;
  return a.alive != 0 && a.health > 0 && !a.goingDown && !a.leaving && a.count > 0 && a.HasAttackPoint();
}

// Seconds until the raider is over its attack point, its wait beyond the
// edge included.
double SecondsToAim(const TAirUnit& a) {
  const double speed = std::max(1, a.def->speed);
  const double waiting = a.targetable ? 0 : std::max(0.0, a.appearDelay - missionTime * 0.001);
  return waiting + std::fabs(a.targetX - a.x) / speed;
}

}  // namespace

std::vector<TRaider> Raiders(const TLevel& level) {
  std::vector<const TUnit*> defended;
  for (const TTarget& t : level.targets) {
    // A Defence target's group, and a Destroy target's whose destruction
    // fails it: units to keep alive.
    const bool keep = t.kind == kTargetDefence || (t.kind == kTargetDestroy && t.outcome == 0);
    if (!keep || t.state != 0 || t.group == 0) continue;
    if (int64_t{t.startTime} * 1000 >= int64_t{missionTime}) continue;
    for (const TUnitPtr& u : level.units)
      if (u->group == t.group && u->alive != 0 && u->health > 0) defended.push_back(u.get());
  }
  std::vector<TRaider> raiders;
  if (defended.empty()) return raiders;
  for (const TUnitPtr& u : level.units) {
    if (!u->IsAirUnit() || !u->def) continue;
    const auto& a = static_cast<const TAirUnit&>(*u);
    if (!Raiding(a)) continue;
    for (const TUnit* d : defended) {
      if (!d->def || d->def->side == a.def->side) continue;
      if ((a.targetId > 0 && a.targetId == d->id) || std::fabs(a.targetX - d->x) < kNearDefended) {
        raiders.push_back({&a, SecondsToAim(a), a.targetable != 0});
        break;
      }
    }
  }
  std::stable_sort(raiders.begin(), raiders.end(), [](const TRaider& l, const TRaider& r) { return l.eta < r.eta; });
  return raiders;
}

double InterceptPitch(double x, double y, int facing, double tx, double ty, double tvx, double tvy) {
  double t = std::hypot(tx - x, ty - y) / kBulletSpeed;
  for (int i = 0; i < 3; ++i) t = std::hypot(tx + tvx * t - x, ty + tvy * t - y) / kBulletSpeed;
  const double ax = (tx + tvx * t - x) * facing, ay = ty + tvy * t - y;
  return std::atan2(-ay, ax) * kDegrees;
}

// Taps the triggers as each gun's reload ends: the barrels never heat, so
// every round flies along the nose.
void TAutopilot::FireWhenLoaded(const TPlayerPlane& plane) {
  if (!plane.reloading23 && plane.ammo23 > 0) Hold(TPilotAction::kGun23);
  if (!plane.reloading762 && plane.ammo762 > 0) Hold(TPilotAction::kGun762);
}

void TAutopilot::Chase(const TPlayerPlane& plane, const TLevel& level, const TUnit& raider) {
  const int way = raider.dir < 0 ? -1 : 1;  // the raider's direction of flight
  const double wx = plane.WorldX();
  const double dx = raider.x - wx, dy = raider.y - plane.planeY;
  const double distance = std::hypot(dx, dy);
  const double inFront = dx * Facing(plane);
  if (Facing(plane) != way) {
    // Meeting it: slow down for the turn, pass beneath, and turn in behind
    // once it is past.
    Throttle(plane, inFront > 0 && inFront > 900 ? 2 : 0);
    HoldHeight(plane, level, raider.y + kPassBelow);
    if (inFront < -60) Head(plane, raider.x, 60);
    return;
  }
  if (inFront < 0) {
    // Ahead of it, flying its way: keep clear below, and turn to meet it
    // when far enough ahead for the turn.
    Throttle(plane, 0);
    HoldHeight(plane, level, raider.y + kPassBelow);
    Head(plane, raider.x, 300);
    return;
  }
  // Behind it: hold the stand-off. The throttle falls early enough for the
  // speed to come down to the raider's before the gap closes.
  const double closing = plane.vx * way - raider.vx * way;
  const double stopping = closing > 0 ? closing * closing / (2 * kSlowing) : 0;
  Throttle(plane, distance - stopping > kStandOff ? 2 : 0);
  if (distance < kBreakAway) {
    // Too close: away from its height, below it where the ground allows.
    HoldHeight(plane, level, dy < 0 ? raider.y + kPassBelow : raider.y - kPassBelow);
    return;
  }
  const double ground = HighestGroundAhead(level, wx, Facing(plane), 200);
  if (plane.planeY > ground - kClearance) {
    HoldHeight(plane, level, std::max(raider.y, ground - 2 * kClearance));
    return;
  }
  const double aim = InterceptPitch(wx, plane.planeY, Facing(plane), raider.x, raider.y, raider.vx, raider.vy);
  Pitch(plane, std::clamp(aim, -30.0, 30.0));
  if (OnTarget(plane, raider)) FireWhenLoaded(plane);
}

bool TAutopilot::OnTarget(const TPlayerPlane& plane, const TUnit& u) const {
  if (plane.turning) return false;
  const double wx = plane.WorldX();
  const double dx = u.x - wx, distance = std::hypot(dx, u.y - plane.planeY);
  if (dx * Facing(plane) <= 0 || std::fabs(dx) > kFireReach) return false;
  const double aim = InterceptPitch(wx, plane.planeY, Facing(plane), u.x, u.y, u.vx, u.vy);
  // Inside the unit's picture, seen from here.
  const double halfHeight = u.def && u.def->pictures.image ? u.def->pictures.image->height / 4.0 : 6;
  return std::fabs(aim - NoseUp(plane)) < std::atan2(halfHeight, distance) * kDegrees;
}

// Any enemy aircraft that crosses the sights is fired at: fighters that
// come at the aircraft head-on go down before they can ram it.
void TAutopilot::FireAtAircraftInSight(const TPlayerPlane& plane, const TLevel& level) {
  for (const TUnitPtr& u : level.units) {
    if (!u->IsAirUnit() || !u->def || u->def->side != 1 || !u->targetable) continue;
    if (u->alive == 0 || u->health <= 0 || static_cast<const TAirUnit&>(*u).goingDown) continue;
    if (OnTarget(plane, *u)) {
      FireWhenLoaded(plane);
      return;
    }
  }
}

// Any aircraft whose path comes within kMissBy of the aircraft's in the next
// kLookSteps steps is dodged: away from the side it will pass on, at the
// full pitch rate. A touch is fatal; the fighters steer at the aircraft.
void TAutopilot::Dodge(const TPlayerPlane& plane, const TLevel& level, const TUnit* chased) {
  const double wx = plane.WorldX();
  const double ground = HighestGroundAhead(level, wx, Facing(plane), 160);
  for (const TUnitPtr& u : level.units) {
    if (u.get() == chased || !u->IsAirUnit() || !u->def || !(u->def->flags & kDefSolid) || !u->targetable) continue;
    if (u->alive == 0) continue;
    const double rx = u->x - wx, ry = u->y - plane.planeY;
    if (std::fabs(rx) > 400 || std::fabs(ry) > 300) continue;
    const double vx = u->vx - plane.vx, vy = u->vy - plane.vy;
    const double speed2 = vx * vx + vy * vy;
    const double t = speed2 > 0 ? std::clamp(-(rx * vx + ry * vy) / speed2, 0.0, kLookSteps) : 0;
    const double cx = rx + vx * t, cy = ry + vy * t;
    if (std::hypot(cx, cy) >= kMissBy) continue;
    // It passes above: go down, unless the ground is near.
    const bool down = cy < 0 && plane.planeY < ground - 110;
    held_[static_cast<size_t>(TPilotAction::kUp)] = !down;
    held_[static_cast<size_t>(TPilotAction::kDown)] = down;
    return;
  }
}
