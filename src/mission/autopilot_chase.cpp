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
constexpr double kLookSteps = 60;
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

// An enemy fighter attacking the aircraft.
bool AttacksUs(const TAirUnit& a, const TPlayerPlane& plane) {
  return a.aiMode == kAiFighter && a.alive == kAirAttacking && !a.goingDown && a.health > 0 &&
         a.attackTarget.Get() == &plane;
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
// kLookSteps steps is dodged. A touch is fatal, the fighters steer at the
// aircraft and a wreck falls where it will: the stick the step's goal chose
// is kept when its path stays clear, else the stick (up, down or let go)
// whose path keeps the most room, the ground counted as an obstacle too.
void TAutopilot::Dodge(const TPlayerPlane& plane, const TLevel& level, const TUnit* chased) {
  const double wx = plane.WorldX();
  std::vector<const TUnit*> near;
  for (const TUnitPtr& u : level.units) {
    if (u.get() == chased || !u->IsAirUnit() || !u->def || !(u->def->flags & kDefSolid) || !u->targetable) continue;
    if (u->alive == 0) continue;
    if (std::fabs(u->x - wx) <= 500 && std::fabs(u->y - plane.planeY) <= 400) near.push_back(u.get());
  }
  if (near.empty()) return;
  // The solid ground units within reach stand up from the ground like hills:
  // a dodge down into our own headquarters loses the mission.
  struct TBlock {
    double from, to, top;
  };
  std::vector<TBlock> blocks;
  for (const TUnitPtr& u : level.units) {
    if (!u->def || !(u->def->flags & kDefSolid) || u->IsAirUnit() || !u->def->pictures.image) continue;
    const double half = u->FrameWidth() / 2.0;
    if (std::fabs(u->x - wx) > 600 + half) continue;
    blocks.push_back({u->x - half, u->x + half, u->y - u->def->pictures.image->handleY});
  }
  auto groundAt = [&](double x) {
    double top = Ground(level, x);
    for (const TBlock& b : blocks)
      if (x >= b.from - 20 && x <= b.to + 20) top = std::min(top, b.top);
    return top;
  };
  const size_t up = static_cast<size_t>(TPilotAction::kUp), down = static_cast<size_t>(TPilotAction::kDown);
  // The room the aircraft keeps over kLookSteps with the stick held one
  // way. Each other aircraft flies on as it flies now, except an attacking
  // fighter, which steers at the aircraft as the fighters do.
  struct TOther {
    const TUnit* unit;
    double x, y, vx, vy;
    float angle;
    bool pursues, falls;
  };
  auto room = [&](int stick) {
    double nose = NoseUp(plane), x = wx, y = plane.planeY;
    const double speed = plane.speed / 1.5, lift = std::sqrt(plane.speed / 5);
    std::vector<TOther> others;
    for (const TUnit* u : near) {
      const auto& a = static_cast<const TAirUnit&>(*u);
      const bool pursues = AttacksUs(a, plane) && !a.turning && (wx - a.x) * a.dir > 0;
      others.push_back({u, u->x, u->y, u->vx, u->vy, u->angle, pursues, a.goingDown != 0});
    }
    double least = std::numeric_limits<double>::max();
    for (int t = 1; t <= kLookSteps; ++t) {
      nose = std::clamp(nose + stick * 0.7, -90.0, 45.0);
      const double r = nose / kDegrees;
      x += Facing(plane) * std::cos(r) * speed * plane.turnScale;
      y += (1 - plane.gearDown) - std::sin(r) * speed - lift * std::cos(2 * r);
      // The ground counts as touched 25 pixels below the aircraft's middle.
      least = std::min(least, groundAt(x) - y - 25 + kMissBy);
      for (TOther& o : others) {
        if (o.pursues) {
          const bool climbs = o.y >= kFighterFloor;
          o.angle = SteeredAngle(o.x, o.y, o.angle, climbs ? o.x + o.unit->dir * 150 : x, climbs ? kFighterCeiling : y);
        } else if (o.falls) {
          // A wreck's nose tips towards the ground a fifth of a degree a step.
          o.angle = o.unit->dir == -1 ? std::max(o.angle - 0.2f, -90.0f) : std::min(o.angle + 0.2f, 90.0f);
        }
        if (o.pursues || o.falls) {
          const double heading = (o.angle + (o.unit->dir == -1 ? 180.0 : 0.0)) / kDegrees;
          const double v = o.unit->def->speed / 75.0;
          o.vx = v * std::cos(heading);
          o.vy = v * std::sin(heading);
        }
        o.x += o.vx;
        o.y += o.vy;
        // A wide aircraft (a bomber) is given its half width more room.
        least = std::min(least, std::hypot(o.x - x, o.y - y) - std::max(0.0, o.unit->FrameWidth() / 2.0 - 40));
      }
    }
    return least;
  };
  const int chosen = held_[up] ? 1 : held_[down] ? -1 : 0;
  int best = chosen;
  double bestRoom = room(chosen);
  if (bestRoom >= kMissBy) return;
  for (int stick : {1, 0, -1}) {
    if (stick == chosen) continue;
    const double r = room(stick);
    if (r > bestRoom) {
      best = stick;
      bestRoom = r;
    }
  }
  held_[up] = best > 0;
  held_[down] = best < 0;
}
