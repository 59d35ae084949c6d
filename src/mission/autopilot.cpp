#include "mission/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/mission_clock.h"
#include "gfx/timing.h"
#include "mission/autopilot_flak.h"
#include "mission/autopilot_geometry.h"
#include "profile/aircraft_spec.h"
#include "profile/user.h"
#include "world/air_unit.h"
#include "world/level.h"
#include "world/player_plane.h"
#include "world/unit.h"
#include "world/weapon_rules.h"

using namespace autopilot;

namespace {

constexpr double kCruiseHeight = 230;
constexpr double kBombingHeight = 170;
// How far past the release point a bombing run goes before it turns.
constexpr double kRunIn = 500;
// The bomb's fall, as the projectiles move: position, then gravity.
constexpr double kBombGravity = 0.09;
// The arcade approach window: 200..266 pixels before the strip's centre,
// 36..72 pixels above it, level within 15 degrees. The approach is flown at
// low throttle: the touch-down then comes well below the speed that damages
// the aircraft, and the roll-out ends short of the strip's middle.
constexpr double kWindowNear = 200, kWindowFar = 266, kWindowHeight = 48;
constexpr double kGunRange = 460;
// The approach glides down over this distance before the window.
constexpr double kGlideFrom = 1500;
// Raids: one due within kRaidHorizon seconds is waited for, kWaitOut
// pixels out from its attack point, circling within kWaitRoom; it is met
// once it comes within kEngageFrom of the circle's middle. A damaged
// aircraft is repaired first when the raider is more than kRepairSeconds
// away; an enemy aircraft to destroy within kTakeOnWhileWaiting is attacked
// meanwhile.
constexpr double kRaidHorizon = 90;
constexpr double kWaitOut = 600, kWaitRoom = 300;
constexpr double kEngageFrom = 900;
constexpr double kRepairSeconds = 75;
constexpr double kTakeOnWhileWaiting = 1200;
// Where the approach throttles back to low before the window.
constexpr double kSlowFrom = 300;
// Faster than this within kGoRoundWithin of the window, the approach is
// given up and flown again from the start of the glide.
constexpr double kTouchDownSpeed = 4.3;
constexpr double kGoRoundWithin = 700;

bool IsAirfield(const TUnit& u) { return u.def && u.def->kind == kKindBuilding && u.def->subKind == 1; }

// A sinking ship keeps a little health but no bomb hurts it any more.
bool Living(const TUnit& u) { return u.alive != 0 && u.health > 0 && !IsSinking(u); }

// An aircraft still waiting beyond the edge cannot be reached yet.
bool Reachable(const TUnit& u) { return Living(u) && (!u.IsAirUnit() || u.targetable); }

bool Started(const TTarget& t) { return int64_t{t.startTime} * 1000 < int64_t{missionTime}; }

bool Open(const TTarget& t) { return t.state == 0 && t.kind != kTargetNone && t.kind != kTargetWithoutLoss; }

// The middle of the circle flown while waiting for `raider`: kWaitOut out
// from its attack point towards it, drawn back till the circle keeps out of
// the enemy guns' reach.
double RaidWaitPoint(const TLevel& level, const TUnit& raider) {
  const std::vector<TGunReach> guns = EnemyGuns(level);
  const int side = raider.x < raider.targetX ? -1 : 1;
  for (double out = kWaitOut; out > 0; out -= 50) {
    const double edge = raider.targetX + side * (out + kWaitRoom);
    if (!UnderFire(guns, edge, Ground(level, edge) - kCruiseHeight, 40)) return raider.targetX + side * out;
  }
  return raider.targetX;
}

// The friendly airfields in unit order (the order the landing target counts in).
std::vector<const TUnit*> FriendlyAirfields(const TLevel& level) {
  std::vector<const TUnit*> fields;
  for (const TUnitPtr& u : level.units)
    if (IsAirfield(*u) && u->def->side != 1 && u->health > 0) fields.push_back(u.get());
  return fields;
}

// The units of `group` an attack can still count for.
template <class Fn>
void ForGroup(const TLevel& level, int group, Fn&& fn) {
  if (group == 0) return;
  for (const TUnitPtr& u : level.units)
    if (u->group == group && Living(*u)) fn(*u);
}

bool NeedsGuns(const TUnit& u) { return u.IsAirUnit() || (u.def && u.def->kind == kKindSoldier); }
bool NeedsBombs(const TUnit& u) { return !u.IsAirUnit(); }

}  // namespace

struct TAutopilot::TGoal {
  enum TKind { kHome, kBomb, kShoot, kChase, kDrop, kPhoto, kLand, kLoiter } kind = kHome;
  const TUnit* unit = nullptr;
  int x = 0, radius = 0;
};

TSortieNeeds SortieNeeds(const TLevel& level) {
  TSortieNeeds needs;
  for (const TTarget& t : level.targets) {
    if (!Open(t)) continue;
    if (!Started(t)) needs.waiting = true;
    switch (t.kind) {
      case kTargetDestroy:
        ForGroup(level, t.group, [&](const TUnit& u) {
          needs.guns = needs.guns || NeedsGuns(u);
          needs.bombs = needs.bombs || NeedsBombs(u);
        });
        // A ship counts as destroyed once it has sunk.
        for (const TUnitPtr& u : level.units)
          if (t.group != 0 && u->group == t.group && IsSinking(*u)) needs.waiting = true;
        break;
      case kTargetDefence:
        needs.waiting = true;
        ForGroup(level, t.orGroup, [&](const TUnit& u) {
          needs.guns = needs.guns || NeedsGuns(u);
          needs.bombs = needs.bombs || NeedsBombs(u);
        });
        if (t.orGroup == 0) needs.guns = true;
        break;
      case kTargetRecon:
        needs.camera = true;
        break;
      case kTargetSupply:
        needs.crates = true;
        break;
      case kTargetSecondAirfield:
        needs.waiting = true;
        break;
      default:
        break;
    }
  }
  return needs;
}

// --- controls ---------------------------------------------------------------

int32_t TAutopilot::Answer(int code, const std::string& role, bool hit) {
  TPilotAction action = TPilotAction::kCount;
  if (role == "up")
    action = TPilotAction::kUp;
  else if (role == "down")
    action = TPilotAction::kDown;
  else if (role == "left")
    action = TPilotAction::kTurnLeft;
  else if (role == "right")
    action = TPilotAction::kTurnRight;
  else if (role == "low")
    action = TPilotAction::kLow;
  else if (role == "mid")
    action = TPilotAction::kMedium;
  else if (role == "high")
    action = TPilotAction::kHigh;
  else {
    const std::pair<uint8_t, TPilotAction> plain[] = {
        {keys_.engine, TPilotAction::kEngine}, {keys_.wheels, TPilotAction::kGear},
        {keys_.bombs, TPilotAction::kBombs},   {keys_.gunall, TPilotAction::kGunAll},
        {keys_.gun762, TPilotAction::kGun762}, {keys_.gun23, TPilotAction::kGun23},
        {keys_.bombw, TPilotAction::kDevice}};
    for (const auto& [bound, a] : plain)
      if (bound == code) {
        action = a;
        break;
      }
  }
  if (action == TPilotAction::kCount) return 0;
  const size_t i = static_cast<size_t>(action);
  if (!hit) return held_[i] ? 1 : 0;
  const bool press = pressed_[i];
  pressed_[i] = false;
  return press ? 1 : 0;
}

void TAutopilot::Pitch(const TPlayerPlane& plane, double wanted) {
  const double nose = NoseUp(plane);
  if (nose < wanted - 0.35)
    Hold(TPilotAction::kUp);
  else if (nose > wanted + 0.35)
    Hold(TPilotAction::kDown);
}

// Climbs or sinks towards screen height y, never lower than the clearance
// over the ground ahead; the aircraft's sink rate damps the pitch.
void TAutopilot::HoldHeight(const TPlayerPlane& plane, const TLevel& level, double y) {
  const double safe = HighestGroundAhead(level, plane.WorldX(), Facing(plane), kLookAhead) - kClearance;
  const double wanted = std::clamp(y, kTopY, safe);
  const double error = plane.planeY - wanted;  // positive: too low
  Pitch(plane, std::clamp(0.12 * error + 6.0 * plane.vy, -25.0, 25.0));
}

// Turns round when x lies more than `room` pixels behind.
void TAutopilot::Head(const TPlayerPlane& plane, double x, double room) {
  if (plane.turning) return;
  if ((x - plane.WorldX()) * Facing(plane) < -room)
    Press(plane.dir == 0 ? TPilotAction::kTurnLeft : TPilotAction::kTurnRight);
}

void TAutopilot::Throttle(const TPlayerPlane& plane, int setting) {
  if (!plane.engineOn || plane.throttle == setting) return;
  Press(setting == 0 ? TPilotAction::kLow : setting == 1 ? TPilotAction::kMedium : TPilotAction::kHigh);
}

void TAutopilot::Device(const TPlayerPlane& plane, bool wanted) {
  const bool on = plane.hasCamera ? plane.photoMode != 0 : plane.crateMode != 0;
  if (on != wanted) Press(TPilotAction::kDevice);
}

// --- the step -----------------------------------------------------------------

bool TAutopilot::OutOfTime() const { return missionTime > kGiveUpMs; }

void TAutopilot::Count(const TPlayerPlane& plane, const TLevel& level) {
  for (size_t i = 0; i < level.targets.size(); ++i) {
    tally_.targetKinds[i] = level.targets[i].kind;
    tally_.targetStates[i] = level.targets[i].state;
  }
  if (currentUser) tally_.sorties = currentUser->liveCounters.sorties;
  const bool alive = plane.alive != 0;
  if (wasAlive_ && !alive) ++tally_.aircraftLost;
  const bool flying = alive && !plane.AnyWheelDown();
  if (flying && PlaneSpec().HPP > 0) tally_.hullPercent = plane.hull * 100 / PlaneSpec().HPP;
  if (flying && wasAlive_) {
    tally_.bombs += std::max(0, lastBombs_ - plane.bombs);
    tally_.crates += std::max(0, lastCrates_ - plane.crates);
  }
  if (alive && plane.lastPhotoTime != lastPhoto_) ++tally_.photos;
  wasAlive_ = alive;
  lastBombs_ = plane.bombs;
  lastCrates_ = plane.crates;
  lastPhoto_ = plane.lastPhotoTime;
}

void TAutopilot::Think(const TPlayerPlane& plane, const TLevel& level) {
  held_.fill(false);
  pressed_.fill(false);
  Count(plane, level);
  // Standing, rolling, and the arcade take-off and landing fly themselves.
  if (!plane.alive || plane.goingDown || plane.autoSequence != 0 || plane.AnyWheelDown()) return;
  const TGoal goal = ChooseGoal(plane, level);
  Fly(plane, level, goal);
  if (goal.kind != TGoal::kHome && goal.kind != TGoal::kLand) KeepOutOfWindows(plane, level);
  if (plane.ammo23 + plane.ammo762 > 0) FireAtAircraftInSight(plane, level);
  // The aircraft under chase is kept clear of by the chase itself.
  Dodge(plane, level, goal.kind == TGoal::kChase ? goal.unit : nullptr);
}

bool TAutopilot::MustGoHome(const TPlayerPlane& plane, const TSortieNeeds& needs, bool raid) const {
  if (!homeAirfield) return false;
  if (OutOfTime()) return true;
  const TAircraftSpec& spec = PlaneSpec();
  // A raid on a defended unit is fought on with less left: the unit is lost
  // for good, the aircraft perhaps not.
  // Where damaged engines lose thrust (hardcore), a hit engine is nursed
  // home earlier.
  const double least = spec.SF != 0 ? (raid ? 0.3 : 0.5) : (raid ? 0.2 : 0.35);
  if (plane.hull < spec.HPP * least || std::min(plane.leftEngine, plane.rightEngine) < spec.HPE * least) return true;
  // Fuel for the way home at full throttle, with a margin for the approach.
  const double way = std::fabs(homeAirfield->x - plane.WorldX()) + 900;
  const double perStep = spec.FQ != 0 ? 0.000153 * 25 / spec.FQ : 0;
  const double needed = way / 3.3 * perStep * 1.3 + 0.6;
  if (plane.fuel < needed) return true;
  return !needs.Any();
}

TAutopilot::TGoal TAutopilot::ChooseGoal(const TPlayerPlane& plane, const TLevel& level) {
  const TSortieNeeds needs = SortieNeeds(level);
  const bool guns = plane.ammo23 + plane.ammo762 > 0;
  // The raider on its run: the one already chased while it threatens, else
  // the entered one due first.
  const std::vector<TRaider> raiders = guns ? Raiders(level) : std::vector<TRaider>{};
  const TRaider* onRun = nullptr;
  for (const TRaider& r : raiders)
    if (r.entered && (!onRun || r.unit == raider_)) onRun = &r;
  TGoal goal;
  if (MustGoHome(plane, needs, onRun != nullptr)) return goal;
  const double wx = plane.WorldX();
  // The unit of `group` to attack with the load aboard: the one under attack
  // while it lives, else the nearest.
  auto pick = [&](int group) -> const TUnit* {
    const TUnit* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    ForGroup(level, group, [&](const TUnit& u) {
      if (!Reachable(u)) return;
      const bool can = (u.IsAirUnit() && guns) || (!u.IsAirUnit() && plane.bombs > 0) ||
                       (u.def && u.def->kind == kKindSoldier && guns);
      if (!can) return;
      const double d = u.id == targetId_ ? -1 : std::fabs(u.x - wx);
      if (d < bestDistance) {
        bestDistance = d;
        best = &u;
      }
    });
    return best;
  };
  // An enemy aircraft to destroy: the one under attack, else the nearest.
  auto aircraftToDestroy = [&]() -> const TUnit* {
    for (const TTarget& t : level.targets) {
      if (t.kind != kTargetDestroy || !Open(t) || !Started(t)) continue;
      const TUnit* u = pick(t.group);
      if (u && u->IsAirUnit()) {
        targetId_ = u->id;
        return u;
      }
    }
    return nullptr;
  };
  // A raid due soon comes before anything else: the raider is met near its
  // aim, over our side of the line and out of the enemy flak's reach, and
  // waited for there with a repaired aircraft when there is time.
  if (!raiders.empty() && raiders.front().eta < kRaidHorizon) {
    const TRaider& next = onRun ? *onRun : raiders.front();
    const double wait = RaidWaitPoint(level, *next.unit);
    if (onRun) {
      const TUnit& r = *onRun->unit;
      raider_ = &r;
      const bool chasing = Facing(plane) * r.dir > 0 && (r.x - wx) * r.dir > 0;
      if (chasing || std::fabs(r.x - wait) <= kEngageFrom) {
        goal.kind = TGoal::kChase;
        goal.unit = &r;
        return goal;
      }
    }
    // An enemy aircraft to destroy that comes by meanwhile is taken on.
    const TUnit* u = aircraftToDestroy();
    if (u && std::fabs(u->x - wx) < kTakeOnWhileWaiting) {
      goal.kind = TGoal::kChase;
      goal.unit = u;
      return goal;
    }
    if (plane.hull < PlaneSpec().HPP * 0.6 && next.eta > kRepairSeconds) return goal;
    goal.kind = TGoal::kLoiter;
    goal.x = static_cast<int>(wait);
    goal.radius = static_cast<int>(kWaitRoom);
    return goal;
  }
  // Then aircraft to destroy, before they fly out of reach.
  if (const TUnit* u = aircraftToDestroy()) {
    goal.kind = TGoal::kChase;
    goal.unit = u;
    return goal;
  }
  for (const TTarget& t : level.targets) {
    if (!Open(t) || !Started(t)) continue;
    switch (t.kind) {
      case kTargetDestroy:
      case kTargetDefence:
        if (const TUnit* u = pick(t.kind == kTargetDestroy ? t.group : t.orGroup)) {
          targetId_ = u->id;
          const bool bomb = !u->IsAirUnit() && plane.bombs > 0 && !(u->def->kind == kKindSoldier && guns);
          goal.kind = bomb ? TGoal::kBomb : u->IsAirUnit() ? TGoal::kChase : TGoal::kShoot;
          goal.unit = u;
          return goal;
        }
        break;
      case kTargetRecon:
        if (!plane.hasCamera) break;
        for (const TUnitPtr& u : level.units) {
          if (u->group != t.group || !u->reconMarked || u->reconProgress >= 1 || u->alive == 0) continue;
          goal.kind = TGoal::kPhoto;
          goal.unit = u.get();
          return goal;
        }
        break;
      case kTargetSupply:
        if (plane.crates <= 0) break;
        goal.kind = TGoal::kDrop;
        goal.x = t.pointX;
        goal.radius = t.radius;
        return goal;
      case kTargetSecondAirfield: {
        const std::vector<const TUnit*> fields = FriendlyAirfields(level);
        if (fields.size() >= 2 && fields[1] != homeAirfield) {
          goal.kind = TGoal::kLand;
          goal.unit = fields[1];
          return goal;
        }
        break;
      }
      default:
        break;
    }
  }
  // Nothing to do with this load now: wait in the air for what time will
  // bring, else go home for another load.
  const bool usefulAboard = (needs.bombs && plane.bombs > 0) || (needs.guns && guns) ||
                            (needs.crates && plane.crates > 0) || (needs.camera && plane.hasCamera);
  // Waiting is done with a sound aircraft: a damaged one is repaired first.
  const bool sound = plane.hull >= PlaneSpec().HPP * 0.6;
  if (needs.waiting && sound && (usefulAboard || !(needs.bombs || needs.guns || needs.crates || needs.camera)))
    goal.kind = TGoal::kLoiter;
  goal.x = static_cast<int>(homeAirfield ? homeAirfield->x : kWorldWidth / 2.0);
  goal.radius = 700;
  return goal;
}

void TAutopilot::Fly(const TPlayerPlane& plane, const TLevel& level, const TGoal& goal) {
  if (goal.kind != TGoal::kDrop) Device(plane, goal.kind == TGoal::kPhoto);
  if (goal.kind != TGoal::kShoot) pullingOut_ = false;
  switch (goal.kind) {
    case TGoal::kHome:
      if (homeAirfield) FlyHome(plane, level, *homeAirfield);
      break;
    case TGoal::kLand:
      FlyHome(plane, level, *goal.unit);
      break;
    case TGoal::kBomb:
      Bomb(plane, level, *goal.unit);
      break;
    case TGoal::kShoot:
      Shoot(plane, level, *goal.unit);
      break;
    case TGoal::kChase:
      Chase(plane, level, *goal.unit);
      break;
    case TGoal::kDrop:
      Drop(plane, level, goal.x, goal.radius);
      break;
    case TGoal::kPhoto:
      Photograph(plane, level, *goal.unit);
      break;
    case TGoal::kLoiter:
      Loiter(plane, level, goal.x, goal.radius);
      break;
  }
}

// --- manoeuvres -----------------------------------------------------------------

// The arcade approach: level, slowed to low throttle, into the window in
// front of the strip on the side the aircraft comes from.
void TAutopilot::FlyHome(const TPlayerPlane& plane, const TLevel& level, const TUnit& field) {
  const double wx = plane.WorldX();
  // The approach comes from the side with room for the glide.
  int side = wx < field.x ? -1 : 1;
  if (field.x < kGlideFrom + 300) side = 1;
  if (field.x > kWorldWidth - kGlideFrom - 300) side = -1;
  const double window = field.x + side * (kWindowNear + kWindowFar) / 2;
  const double along = (wx - window) * side;  // before the window on the approach side
  const bool towards = Facing(plane) == -side;
  // Too fast close to the window (just off the strip, say), the wheels
  // would touch down hard enough to wreck the aircraft: round again.
  const bool tooFast = along < kGoRoundWithin && plane.speed > kTouchDownSpeed;
  if (!(towards && along > 0) || tooFast) {
    // Out to the start of the glide, then round towards the strip.
    const double gate = window + side * (kGlideFrom + 150);
    Throttle(plane, 2);
    HoldHeight(plane, level, Ground(level, wx) - kCruiseHeight);
    if (!plane.turning && ((gate - wx) * Facing(plane) < 0)) Head(plane, gate, 0);
    return;
  }
  // Cruising down the glide keeps the lift that holds it over the buildings
  // by the strip; low throttle for the last stretch.
  Throttle(plane, along < kSlowFrom ? 0 : along < kGlideFrom ? 1 : 2);
  if (along > kGlideFrom) {
    HoldHeight(plane, level, Ground(level, wx) - kCruiseHeight);
    return;
  }
  // Glide down along a line that ends in the window.
  const double windowY = field.y - kWindowHeight;
  const double cruiseY = std::min(windowY - 120.0, Ground(level, wx) - kCruiseHeight);
  const double y = windowY + (cruiseY - windowY) * std::clamp((along - 150) / (kGlideFrom - 400), 0.0, 1.0);
  const double safe = HighestGroundAhead(level, wx, Facing(plane), static_cast<int>(std::max(along - 40, 0.0))) - 30;
  const double wanted = std::max(kTopY, std::min(y, safe));
  const double error = plane.planeY - wanted;
  const double limit = along < 300 ? 8.0 : 15.0;
  Pitch(plane, std::clamp(0.2 * error + 2.0 * plane.vy, -limit, limit));
}

// A strip's approach window takes over an aircraft flying level through it,
// at whatever speed: away from an approach the aircraft passes above them,
// and climbs out after a take-off before it turns.
void TAutopilot::KeepOutOfWindows(const TPlayerPlane& plane, const TLevel& level) {
  for (const TUnit* field : FriendlyAirfields(level)) {
    if (std::fabs(field->x - plane.WorldX()) < 700 && plane.planeY > field->y - 110) {
      pressed_[static_cast<size_t>(TPilotAction::kTurnLeft)] = false;
      pressed_[static_cast<size_t>(TPilotAction::kTurnRight)] = false;
    }
    const double before = (field->x - plane.WorldX()) * Facing(plane);
    if (before < kWindowNear - 60 || before > kWindowFar + 80 || plane.planeY < field->y - 90) continue;
    held_[static_cast<size_t>(TPilotAction::kUp)] = true;
    held_[static_cast<size_t>(TPilotAction::kDown)] = false;
    return;
  }
}

void TAutopilot::Bomb(const TPlayerPlane& plane, const TLevel& level, const TUnit& target) {
  Throttle(plane, 2);
  const double wx = plane.WorldX();
  HoldHeight(plane, level, Ground(level, target.x) - kBombingHeight);
  // Where a bomb let go now would hit the ground, or the water: a bomb
  // bursts on the surface over a ship.
  double bx = wx + plane.vx, by = plane.planeY + plane.vy;
  double bvx = plane.vx, bvy = plane.gearDown + plane.vy;
  const double surface = kPlayfieldBottom - level.waterLevel;
  int fall = 0;
  for (; fall < 600 && by <= Ground(level, bx) && by <= surface; ++fall) {
    bx += bvx;
    by += bvy;
    bvy += kBombGravity;
  }
  const double half = target.FrameWidth() / 2.0;
  const double tx = target.x + target.vx * fall;  // where a moving unit will be
  const bool steady = std::fabs(NoseUp(plane)) < 6;
  if (std::fabs(tx - bx) <= half + 12 && steady && !plane.turning) Hold(TPilotAction::kBombs);
  // Turn round once the release point lies well behind: far enough to come
  // back level on the next run.
  Head(plane, tx - (bx - wx), kRunIn);
}

void TAutopilot::Shoot(const TPlayerPlane& plane, const TLevel& level, const TUnit& target) {
  Throttle(plane, 2);
  const double wx = plane.WorldX();
  const double dx = target.x - wx, dy = target.y - plane.planeY;
  const double ahead = dx * Facing(plane);
  const double sight = std::atan2(-dy, std::fabs(dx)) * 180 / 3.14159265358979;
  const double groundAhead = HighestGroundAhead(level, wx, Facing(plane), 160);
  const bool aligned = ahead > 30 && std::hypot(dx, dy) < kGunRange && std::fabs(sight - NoseUp(plane)) < 3;
  if (target.IsAirUnit()) {
    if (ahead > 0) {
      if (plane.planeY > groundAhead - kClearance)
        HoldHeight(plane, level, groundAhead - 2 * kClearance);
      else
        Pitch(plane, std::clamp(sight, -30.0, 30.0));
    } else {
      HoldHeight(plane, level, target.y);
      Head(plane, target.x, 160);
    }
  } else {
    // Strafing: a dive from height at the unit, out before the ground.
    if (plane.planeY > groundAhead - 90 || std::fabs(dx) < 50) pullingOut_ = true;
    if (pullingOut_) {
      HoldHeight(plane, level, Ground(level, target.x) - 180);
      if (plane.planeY < groundAhead - 150 && ahead < -260) pullingOut_ = false;
    } else if (ahead > 50 && ahead < 420) {
      Pitch(plane, std::clamp(sight, -40.0, 10.0));
    } else {
      HoldHeight(plane, level, Ground(level, target.x) - 180);
      Head(plane, target.x, 260);
    }
  }
  if (aligned && !pullingOut_) {
    Hold(TPilotAction::kGun23);
    Hold(TPilotAction::kGun762);
  }
}

void TAutopilot::Drop(const TPlayerPlane& plane, const TLevel& level, int x, int radius) {
  Device(plane, true);
  Throttle(plane, 2);
  const double wx = plane.WorldX();
  HoldHeight(plane, level, Ground(level, x) - 90);
  if (plane.crateMode && std::fabs(wx + plane.vx - x) < radius * 0.6 && !plane.turning) Hold(TPilotAction::kBombs);
  Head(plane, x, 120);
}

void TAutopilot::Photograph(const TPlayerPlane& plane, const TLevel& level, const TUnit& target) {
  Throttle(plane, 2);
  const double wx = plane.WorldX();
  HoldHeight(plane, level, target.y - 140);
  const int h = target.def && target.def->pictures.image ? target.def->pictures.image->height : 0;
  const float gain = PhotoGain(static_cast<int>(target.x - wx), static_cast<int>((plane.planeY - target.y) - h / 2),
                               CameraAxis(plane.dir, plane.angle));
  if (plane.photoMode && gain > 0.05f) Hold(TPilotAction::kBombs);
  Head(plane, target.x, 140);
}

// Waits in the air for a target to start or a raider to come near.
void TAutopilot::Loiter(const TPlayerPlane& plane, const TLevel& level, double centre, double room) {
  Throttle(plane, 1);
  HoldHeight(plane, level, Ground(level, plane.WorldX()) - kCruiseHeight);
  Head(plane, centre, room);
}
