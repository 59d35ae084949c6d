// The tasks of the five AI types of aircraft, run once per step while the
// aircraft flies, and the loads transports drop.
#include <cmath>
#include <string>

#include "base/process_state.h"
#include "gfx/timing.h"
#include "world/air_unit.h"
#include "world/decoration.h"
#include "world/parachute.h"
#include "world/soldier.h"

namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Gravity of a falling bomb, pixels per step per step.
constexpr double kBombGravity = 0.09;
// Bombs leave 12.5 pixels apart, loads 25.
constexpr double kBombSpacing = 12.5;
constexpr double kLoadSpacing = 25;
constexpr int kMaxPasses = 4;
// Exits beyond the edges, where the departure line lies.
constexpr int kExitLeft = -100;
constexpr int kExitRight = 6244;

int EdgeAhead(int dir) { return dir == 1 ? kExitRight : kExitLeft; }

// A unit of `def` hanging under a parachute until it lands.
void Equip(TUnit& load, const TGObjectPtr& def) {
  load.def = def;
  load.health = def->maxHealth;
  if (!def->hasContact) return;
  load.contactPoints = std::make_unique<TContactPoints>();
  load.contactPoints->SetupPoints(static_cast<float>(def->contact1X), static_cast<float>(def->contact1Y),
                                  static_cast<float>(def->contact2X), static_cast<float>(def->contact2Y),
                                  def->singleContact != 0);
}

}  // namespace

void TAirUnit::RunTask() {
  switch (aiMode) {
    case kAiBomber:
      BomberTask();
      break;
    case kAiDiveBomber:
      DiveBomberTask();
      break;
    case kAiFighter:
      FighterTask();
      break;
    case kAiTransport:
      TransportTask();
      break;
    case kAiAntiTank:
      AntiTankTask();
      break;
    default:
      break;
  }
}

// The stick's middle falls on the attack point: released 12.5 pixels
// apart, each bomb keeps the aircraft's velocity while it falls.
int32_t TAirUnit::BombDropX() const {
  const int n = FallSteps(kBombGravity, static_cast<int>(std::abs(y - targetY)));
  return static_cast<int32_t>(targetX - dir * count * 0.5 * kBombSpacing - n * vx);
}

bool TAirUnit::Passed(int32_t dropX) const { return (dir == 1 && x > dropX) || (dir == -1 && x < dropX); }

// A level release run: the first load goes at `firstX`, the rest every
// `spacing` pixels after it; with the last one gone the aircraft turns for
// home.
void TAirUnit::ReleaseRun(int32_t firstX, double spacing, void (TAirUnit::*release)()) {
  if (alive == kAirCruising) {
    if (!Passed(firstX)) return;
    alive = kAirAttacking;
  } else if (alive != kAirAttacking || std::abs(x - lastDropX) <= spacing) {
    return;
  }
  (this->*release)();
  lastDropX = static_cast<int32_t>(x);
  if (count == 0) {
    alive = kAirCruising;
    leaving = 1;
    StartTurn(1);
  }
}

// Level flight at the pitch it was placed with; the stick, then home.
void TAirUnit::BomberTask() {
  if (alive == kAirCruising && !(HasAttackPoint() && count > 0)) return;
  ReleaseRun(BombDropX(), kBombSpacing, &TAirUnit::DropBomb);
}

void TAirUnit::DiveBomberTask() {
  switch (alive) {
    case kAirCruising:
      if (!HasAttackPoint() || count == 0) return;
      // Dive once the point 50 pixels above the target lies steeper below
      // than about 34 degrees.
      if (std::abs(targetX - x) < 1.5 * ((targetY - 50) - y)) SteerTowards(targetX, targetY - 50);
      if (Passed(BombDropX())) {
        alive = kAirAttacking;
        DropBomb();
        lastDropX = static_cast<int32_t>(x);
      }
      return;
    case kAirAttacking:
      if (std::abs(x - lastDropX) > kBombSpacing) {
        DropBomb();
        lastDropX = static_cast<int32_t>(x);
        if (count == 0) {
          alive = kAirClimbing;
          leaving = 1;
          waypointX = static_cast<int32_t>(x + dir * 300);
        }
      }
      angle -= static_cast<float>(Sign(angle));  // pulls out towards level flight
      return;
    case kAirClimbing:
      SteerTowards(waypointX, CruiseY());
      if (y < CruiseY() || std::abs(x - waypointX) < 10) {
        waypointX = dir == -1 ? kExitRight : kExitLeft;  // the edge behind it
        StartTurn(0);
        alive = kAirExit;
      }
      return;
    case kAirExit:
      SteerTowards(waypointX, CruiseY());
      return;
    default:
      return;
  }
}

void TAirUnit::FighterTask() {
  switch (alive) {
    case kAirCruising: {
      if (!turning) {
        const int p = static_cast<int>(x + vx * 26.6);  // where it will be in 26.6 steps
        const bool beyond = dir == 1 ? patrolFrom.x < p && patrolTo.x < p : patrolFrom.x > p && patrolTo.x > p;
        if (beyond) {
          StartTurn(0);
          patrolAltitude = 0;
          if (patrolAway == 1) alive = kAirClimbing;
        }
      }
      if (patrolAltitude == 0)
        patrolAltitude = RandomInt(std::min(patrolFrom.y, patrolTo.y), std::max(patrolFrom.y, patrolTo.y));
      SteerTowards(dir == 1 ? std::max(patrolFrom.x, patrolTo.x) : std::min(patrolFrom.x, patrolTo.x), patrolAltitude);
      if (!attackTarget)
        attackTarget.Set(*this, FindTarget(false, true, true, false));
      else
        alive = kAirAttacking;
      return;
    }
    case kAirAttacking: {
      TUnit* t = attackTarget.Get();
      if (!t) {
        attackTarget.Set(*this, FindTarget(false, true, true, false));
        if (!attackTarget) alive = kAirCruising;
        return;
      }
      if (!CountsAsAlive(*t)) {
        attackTarget.Clear();
        alive = kAirCruising;
        return;
      }
      if (turning || y >= kFighterFloor) {
        SteerTowards(static_cast<int>(x + dir * 150), kFighterCeiling);  // climb first
        return;
      }
      if (Sign(t->x - x) != dir) {
        StartTurn(RandomInt(800, 1200));  // behind: turn after a moment
        return;
      }
      SteerTowards(static_cast<int>(t->x), static_cast<int>(t->y));
      if (static_cast<int64_t>(NowMs()) - phase > def->fireInterval && def->firepower > 0) {
        if (Distance(*this, *t) > def->maxRange)
          attackTarget.Clear();  // out of reach: gives up
        else
          Shoot();
      }
      return;
    }
    case kAirClimbing:
      leaving = 1;
      SteerTowards(dir == 1 ? 6294 : -150, patrolAltitude);
      return;
    default:
      return;
  }
}

// Level flight at the pitch it was placed with; loads 25 pixels apart
// centred on the attack point, then home.
void TAirUnit::TransportTask() {
  if (alive == kAirCruising && !(HasAttackPoint() && count > 0)) return;
  const int32_t firstX = static_cast<int32_t>(targetX - dir * kLoadSpacing * std::ceil(count * 0.5));
  ReleaseRun(firstX, kLoadSpacing, &TAirUnit::DropLoad);
}

// Passes at the unit of targetId, one shot each, turning between them;
// it always leaves flying away from where it came.
void TAirUnit::AntiTankTask() {
  switch (alive) {
    case kAirCruising: {
      TUnit* t = attackTarget.Get();
      if (!t || !HasAttackPoint() || count == 0 || !(std::abs(targetX - x) < 1.5 * (targetY - y))) return;
      SteerTowards(targetX, targetY);
      if (AngleDiff(AngleTo(*this, *t), FacingAngle(*this)) < 6) {
        GroundShot();
        passes += 1;
        waypointX = targetX + dir * 200;
        alive = kAirAttacking;
      }
      return;
    }
    case kAirAttacking: {
      SteerTowards(waypointX, CruiseY());
      if (std::abs(x - waypointX) >= 10) return;
      const TUnit* t = attackTarget.Get();
      const bool targetAlive = t && CountsAsAlive(*t);
      if (passes < kMaxPasses && targetAlive) {
        StartTurn(1);
        alive = kAirCruising;
        return;
      }
      alive = kAirExit;
      leaving = 1;
      if (passes < kMaxPasses && passes % 2 == 1) {
        StartTurn(1);
        waypointX = dir == -1 ? kExitRight : kExitLeft;  // the edge it faces after the turn
      } else {
        waypointX = EdgeAhead(dir);
      }
      return;
    }
    case kAirExit:
      SteerTowards(waypointX, CruiseY());
      return;
    default:
      return;
  }
}

void TAirUnit::DropLoad() {
  if (count > 0) count -= 1;
  if (!def) return;
  const int lx = static_cast<int>(x), ly = static_cast<int>(y);
  if (cargoKind == 0) {
    const TGObjectPtr soldierDef =
        LoadUnitDef(ResourcePrefix + (def->side == 1 ? "units\\gsoldier.obj" : "units\\rsoldier.obj"), false);
    if (!soldierDef) return;
    auto soldier = std::make_shared<TSoldier>();
    Equip(*soldier, soldierDef);
    soldier->dir = -dir;
    soldier->aiMode = kAiKeepGround;
    CreateParachute(soldier, static_cast<float>(lx), static_cast<float>(ly));
    return;
  }
  const TGObjectPtr crateDef =
      LoadUnitDef(ResourcePrefix + "units\\WoodBox" + std::to_string(RandomInt(1, 2)) + ".obj", false);
  if (!crateDef) return;
  auto crate = std::make_shared<TDecoration>();
  Equip(*crate, crateDef);
  crate->dir = 1;
  CreateParachute(crate, static_cast<float>(lx), static_cast<float>(ly));
}
