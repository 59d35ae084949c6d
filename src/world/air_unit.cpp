/*
 * Drives each computer aircraft step by step. Update registers the rotated frame for collision,
 * then WaitOrSink ends the step for aircraft still entering, sinking, wrecked, or in the editor. A
 * flying aircraft plays its sound, updates smoke, starts its spin below 1 health, and moves along
 * its heading at its definition's speed scaled by turnScale. The step ends on a crash or
 * departure; otherwise the aircraft follows its target, runs its AI task, and, except for fighters
 * and anti-tank types, fires its defensive guns. Turn-arounds run as timed actions applied by
 * TurnStep, and every shot goes through Append into the projectile list.
 */
#include "world/air_unit.h"

#include <algorithm>
#include <cmath>

#include "base/mission_clock.h"
#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/collision.h"
#include "gfx/render.h"
#include "gfx/timing.h"
#include "res/sound_fx.h"
#include "world/effects.h"
#include "world/level.h"
#include "world/mission_targets.h"
#include "world/projectile.h"
#include "world/timed_actions.h"

namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// A turn started with next to no horizontal speed (climbing or diving
// steeply) lasts as if the aircraft flew this fast: 8 seconds at most.
constexpr double kMinTurnSpeed = 0.5;
constexpr float kShotSpeed = 16;
// Defensive guns reach 360 pixels.
constexpr double kDefenceRangeSquared = 360.0 * 360.0;

// A function-local static exists before leftCounterRegistered's initializer uses it, whatever the
// order of static initialization.
int& LeftCounter() {
  static int left = 0;
  return left;
}
// The count starts anew with each mission.
const bool leftCounterRegistered = [] {
  // The bool exists only so that this registration runs during static initialization.
  world_lists_detail::RegisterMissionList([] { LeftCounter() = 0; });
  return true;
}();

// Folds by one turn only: -30 becomes 330 and 400 becomes 40, but -400 stays at -40.
float Normalized(float a) {
  if (a < 0) a += 360;
  if (a > 360) a -= 360;
  return a;
}

// Appends an enemy bullet fired by `u` (damage, owner and start from it).
TProjectilePtr EnemyBullet(const TUnit& u, float angle) {
  auto p = std::make_shared<TProjectile>();
  p->kind = TProjectile::kEnemyBullet;
  p->angle = angle;
  // The velocity points against the angle's cosine and sine: at angle 0 the bullet moves -16 in x
  // per step.
  p->vx = static_cast<float>(-kShotSpeed * CosDeg(angle));
  p->vy = static_cast<float>(-kShotSpeed * SinDeg(angle));
  p->damage = static_cast<int32_t>(u.def->firepower);
  p->owner = u.def->side;
  return p;
}

void Append(const TProjectilePtr& p) {
  // startX is taken from x, so callers set the position before Append.
  p->startX = static_cast<int32_t>(p->x);
  AddProjectile(p);
}

int Volume() {
  const TUserOptions* options = CurrentUserOptions();
  return options ? options->soundVolume : 100;
}

}  // namespace

float FacingAngle(const TUnit& u, float offset) {
  // For dir 1 the angle is mirrored: angle 10 with offset 30 gives 160, while other dirs give 40.
  // Only a negative result is wrapped.
  float a = u.dir == 1 ? u.angle + 180 - offset : u.angle + offset;
  if (a < 0) a += 360;
  return a;
}

bool InArc(float lo, float hi, float v) {
  lo = Normalized(lo);
  hi = Normalized(hi);
  v = Normalized(v);
  // hi below lo means the arc crosses 0. For example, lo 350 and hi 10 become 350..370, and v 5
  // becomes 365, which lies inside. The endpoints themselves are excluded.
  if (hi < lo) hi += 360;
  if (v < lo) v += 360;
  return lo < v && v < hi;
}

int Distance(const TUnit& a, const TUnit& b) {
  // Each difference is truncated to whole pixels before squaring, and the root is truncated too.
  const double dx = static_cast<int>(a.x - b.x);
  const double dy = static_cast<int>(a.y - b.y);
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// Counts steps until the fallen distance exceeds h. For example, g 0.09 and h 1 give 5 steps, with
// distances 0.09, 0.27, 0.54, 0.9 and 1.35. An h of 0 or below gives 1 step.
int FallSteps(double g, int h) {
  int n = 0;
  double v = 0, d = 0;
  do {
    n += 1;
    v += g;
    d += v;
  } while (d <= h);
  return n;
}

int AirUnitsLeft() { return LeftCounter(); }

void TAirUnit::Update() {
  // Runs before WaitOrSink, so waiting, sinking and wrecked aircraft are registered too; a
  // spinning aircraft is mirrored by -dir.
  if (def && def->pictures.image && level) {
    if (!goingDown) UpdateFrame();
    SetScale(goingDown ? static_cast<float>(-dir) : 1.0f, 1);
    SetRotation(angle);
    CollideImage(*def->pictures.image, static_cast<float>(static_cast<int>(x + ScrollX())),
                 static_cast<float>(static_cast<int>(y)), static_cast<int>(frame), 0, 2, this);
    SetRotation(0);
    SetScale(1, 1);
  }
  if (WaitOrSink()) return;
  if (def && !def->soundName.empty())
    TSoundFx::Play(def->soundName, Volume(), static_cast<float>(screenX), 1, -1, 0, true);
  UpdateSmoke();
  if (health < 1 && !goingDown) StartSpin();

  // dir -1 adds 180 degrees, so the same pitch flies leftwards.
  heading = angle + (dir == -1 ? 180.0f : 0.0f);
  // The speed in pixels per step is the definition's speed / 75, times turnScale. For example,
  // speed 150 gives 2, and 0 at the middle of a turn.
  const double v = turnScale * (def ? def->speed : 0) / 75.0;
  vx = static_cast<float>(v * CosDeg(heading));
  vy = static_cast<float>(v * SinDeg(heading));
  x += vx;
  y += vy;

  // A spinning aircraft keeps falling along its heading but runs no task until ground or water
  // stops it.
  if (MetGroundOrWater() || goingDown) return;
  if (Depart()) return;
  FollowAttackTarget();
  RunTask();
  if (aiMode != kAiFighter && aiMode != kAiAntiTank) SelfDefence();
}

bool TAirUnit::WaitOrSink() {
  if (!targetable) {
    // appearDelay is compared in seconds against missionTime in milliseconds; on appearing the
    // aircraft jumps to its cruise height.
    if (appearDelay < missionTime * 0.001) {
      targetable = 1;
      y = CruiseY();
    }
    return true;
  }
  // screenX is refreshed here and pans the engine sound.
  screenX = x + ScrollX();
  if (alive == kAirWreck) return true;
  if (alive == kAirSinking) {
    // Sinks 0.1 pixel per step until below the terrain height at its x, then stays a wreck.
    y += 0.1;
    if (level && y > HeightAt(*level, static_cast<int>(x))) {
      alive = kAirWreck;
      health = 0;
    }
    return true;
  }
  return editorMode;
}

void TAirUnit::StartSpin() {
  goingDown = 1;
  frame = 0;
  turning = 0;
  turnFrame = 0;
  turnScale = 1;
  Cancel("SWAP_PLANE", this);
  Cancel("SWAP_PLANE_PHASE2", this);
  Schedule("PLANE_PIKE", 60000, 0, this, true);
  // A failed play is kept as 0, which OnDestroyed treats as no dive sound.
  if (IsOnScreen()) pikeSlot = std::max(0, TSoundFx::Play("PLANE_PIKE", Volume(), static_cast<float>(screenX)));
}

bool TAirUnit::MetGroundOrWater() {
  if (!level) return false;
  // Hitting the terrain makes a wreck at once.
  if (HeightAt(*level, static_cast<int>(x)) < y) {
    alive = kAirWreck;
    health = 0;
    OnDestroyed();
    return true;
  }
  // Below the water line OnDestroyed runs first, because it sets a wreck with 0 health; both are
  // then overridden so WaitOrSink sinks the aircraft.
  if (y > kPlayfieldBottom - level->waterLevel) {
    OnDestroyed();
    alive = kAirSinking;
    health = 1;
    return true;
  }
  return false;
}

bool TAirUnit::Depart() {
  // Only an aircraft that is leaving and has passed a departure line is removed. Nothing of this
  // object is used after the erase.
  if (!leaving || (x >= kAirLeftEdge && x <= kAirRightEdge)) return false;
  ReportLeft(*this);
  LeftCounter() += 1;
  if (level) std::erase_if(level->units, [this](const TUnitPtr& u) { return u.get() == this; });
  return true;
}

void TAirUnit::FollowAttackTarget() {
  // Target coordinates follow the unit with targetId even when it is dead; attackTarget is
  // switched only to a living one.
  if (targetId <= 0 || !level) return;
  for (const TUnitPtr& u : level->units) {
    if (u->id != targetId) continue;
    targetX = static_cast<int32_t>(u->x);
    targetY = static_cast<int32_t>(u->y);
    if (CountsAsAlive(*u) && attackTarget.Get() != u.get()) attackTarget.Set(*this, u.get());
    return;
  }
}

void TAirUnit::OnDestroyed() {
  alive = kAirWreck;
  destroyedHandled = 1;
  if (def && !def->soundName.empty()) TSoundFx::Stop(def->soundName);
  Cancel("PLANE_PIKE", this);
  // The dive sound is stopped only while its slot still holds a channel.
  if (pikeSlot > 0 && TSoundFx::Slot(pikeSlot).channel) TSoundFx::StopChannel(pikeSlot);
  pikeSlot = 0;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  // The same water line as MetGroundOrWater selects the water blast over the explosion.
  const bool overWater = level && y > kPlayfieldBottom - level->waterLevel;
  if (level) AddBurningWreck(*level, ix, iy);
  AddExplosion(ix, iy, overWater ? effectImages.waterBlast : effectImages.explosion);
  health = 0;
  if (IsOnScreen()) {
    PlayAt("BOMB_GROUND_HIT", static_cast<float>(x + ScrollX()));
    Schedule("SCREEN_SHOCK", 300, 2, nullptr, true);
  }
  if (reportDestroyed) reportDestroyed(*this, false);
}

void TAirUnit::Draw() {
  if (!def || !def->pictures.image || !targetable) return;  // still waiting at the edge: unseen
  SetScale(goingDown ? static_cast<float>(-dir) : 1.0f, 1);
  // Wrecks are drawn grey; the colour, scale and rotation are reset for later draws.
  if (alive == kAirWreck) SetColor(128, 128, 128);
  SetRotation(angle);
  DrawImage(*def->pictures.image, static_cast<float>(x + ScrollX()), static_cast<float>(y), static_cast<int>(frame));
  SetScale(1, 1);
  SetRotation(0);
  SetColor(255, 255, 255);
  DrawDebugMarks();
}

double TAirUnit::ReachAlong(double px, double py, double dx, double dy) const {
  // The frame is centred on the aircraft and spans its body, nose to tail;
  // a turn-around foreshortens the body as the roll frames do.
  const double half = 0.5 * FrameWidth() * turnScale;
  return BodyReach(x, y, half * CosDeg(angle), half * SinDeg(angle), px, py, dx, dy);
}

void TAirUnit::UpdateFrame() {
  // Frames 20..39 are used for dir 1 and 0..19 otherwise, offset by the roll frame.
  if (!goingDown) frame = static_cast<float>(turnFrame + (dir == 1 ? 20 : 0));
}

float SteeredAngle(double x, double y, float angle, double px, double py) {
  const double b = Atan2Deg(x - px, y - py);
  // The aircraft turns a whole degree towards the wanted pitch per step, or the remaining fraction
  // when under 1.
  const double w = -(b - 90.0 * Sign(b));
  const double d = w - angle;
  if (std::abs(d) >= 1) return angle + static_cast<float>(Sign(d));
  return angle + static_cast<float>(d);
}

void TAirUnit::SteerTowards(double px, double py) { angle = SteeredAngle(x, y, angle, px, py); }

void TAirUnit::StartTurn(int32_t delay) {
  if (turning) return;
  turning = 1;
  // Slow aircraft turn as if flying 0.5: vx 0.25 gives 8000 ms and vx 2 gives 2000 ms.
  const double speed = std::max(static_cast<double>(std::abs(vx)), kMinTurnSpeed);
  const int64_t duration = static_cast<int64_t>(4000 / speed);
  // A non-zero delay schedules SWAP_PLANE with it; zero schedules SWAP_PLANE_PHASE2 directly.
  if (delay != 0)
    Schedule("SWAP_PLANE", duration, delay, this, true);
  else
    Schedule("SWAP_PLANE_PHASE2", duration, 1, this, true);
}

// The aircraft brakes along a square-root curve to a standstill at mid-turn,
// reverses there once, and speeds up again, while the roll frames run.
void TAirUnit::TurnStep(TTimedAction& action, const TTimedActionStep& step) {
  if (step.expired) {
    turning = 0;
    turnFrame = 0;
    turnScale = 1;
    return;
  }
  turning = 1;
  // The lower limits of 2 and 1 keep the divisions finite. roll runs from 0 towards 19 as
  // remaining falls.
  const double duration = static_cast<double>(std::max<int64_t>(action.duration, 2));
  const double half = static_cast<double>(std::max<int64_t>(step.half, 1));
  const double roll = 19 - 19 * static_cast<double>(step.remaining) / duration;
  if (step.elapsed < step.half) {
    turnFrame = static_cast<int32_t>(roll);
    // The scale is the square root of the time left to the midpoint over half: 1 at the start and
    // 0 at mid-turn. A quarter of the way through it is about 0.71.
    turnScale = static_cast<float>(std::sqrt(
        std::abs((static_cast<double>(action.start) + duration * 0.5 - static_cast<double>(step.clock)) / half)));
    return;
  }
  // param 1 reverses dir once; clearing it keeps later steps from reversing again.
  if (action.param == 1) {
    dir = -dir;
    action.param = 0;
  }
  // Offsetting by 20 against the new dir keeps the frame in the block chosen before the reversal:
  // a turn that began at dir 1 stays in 20..39.
  turnFrame = static_cast<int32_t>(dir == 1 ? roll - 20 : roll + 20);
  // The scale grows from 0 at mid-turn back to 1 as remaining reaches 0; a negative s is clamped
  // to 0.
  const double s = 1 - std::abs(static_cast<double>(step.remaining) / half);
  turnScale = s < 0 ? 0.0f : static_cast<float>(std::sqrt(s));
}

TProjectilePtr TAirUnit::FireForward(float a) {
  const TPoint muzzle = MuzzleOf(*this);
  TProjectilePtr p = EnemyBullet(*this, a + static_cast<float>(SpreadOffset(def->spread)));
  // The muzzle's x is rotated along the shot's angle; its y is added unrotated.
  p->x = static_cast<float>(x + muzzle.x * CosDeg(p->angle));
  p->y = static_cast<float>(muzzle.y + y + muzzle.x * SinDeg(p->angle));
  Append(p);
  // phase records the shot time for FighterTask's fire interval.
  phase = NowMs();
  return p;
}

void TAirUnit::Shoot() {
  TUnit* t = attackTarget.Get();
  if (!t || !def) return;
  const float a = AngleTo(*this, *t);
  // Both angles are truncated to whole degrees before comparing, and only a difference under 6
  // fires.
  if (AngleDiff(static_cast<float>(static_cast<int>(FacingAngle(*this))), static_cast<float>(static_cast<int>(a))) >= 6)
    return;  // the nose must point at the target
  const TProjectilePtr p = FireForward(a);
  // One shot in four on average gets a tracer.
  if (RandomInt(1, 4) == 4) AddTracer(p, *this);
  TSoundFx::Play("AIR_SELF_DEFENCE", Volume(), static_cast<float>(p->x + ScrollX()), 1, -1, 0, true);
}

void TAirUnit::GroundShot() {
  TUnit* t = attackTarget.Get();
  if (!t || !def) return;
  const TProjectilePtr p = FireForward(AngleTo(*this, *t));
  AddTracer(p, *this);
  PlayAt("TANK_ATTACK", static_cast<float>(p->x + ScrollX()));
}

void TAirUnit::SelfDefence() {
  // Defensive fire waits def->fireInterval of mission time after the last defensive shot.
  if (!fire || !def || static_cast<int64_t>(missionTime) - lastDefenceShot <= def->fireInterval) return;
  TUnit* t = FindTarget(false, true, true, false);
  if (!t) return;
  const double dx = t->x - x, dy = t->y - y;
  if (dx * dx + dy * dy >= kDefenceRangeSquared) return;
  const float a = AngleTo(*this, *t);
  for (int n = 1; n <= 3; ++n) {
    const TUnitPoint* gun = def->points.Find("FIRE", n);
    if (!gun) continue;
    const float from = FacingAngle(*this, static_cast<float>(gun->arcFrom));
    const float to = FacingAngle(*this, static_cast<float>(gun->arcTo));
    // The arc ends swap with dir because FacingAngle mirrors angles for dir 1.
    if (!(dir == -1 ? InArc(from, to, a) : InArc(to, from, a))) continue;
    TProjectilePtr p = EnemyBullet(*this, a + static_cast<float>(SpreadOffset(def->spread)));
    // The gun offset is mirrored by dir and rotated by the pitch, with the gun's y added
    // unrotated.
    p->x = static_cast<float>(x + dir * gun->x * CosDeg(angle));
    p->y = static_cast<float>(gun->y + y + dir * gun->x * SinDeg(angle));
    Append(p);
    AddTracer(p, *this);
    if (IsOnScreen())
      TSoundFx::Play("AIR_SELF_DEFENCE", Volume(), static_cast<float>(p->x + ScrollX()), 1, -1, 0, true);
    lastDefenceShot = static_cast<int32_t>(missionTime);
    return;  // one gun per call
  }
}

void TAirUnit::DropBomb() {
  // count never goes below 0. The bomb keeps the aircraft's heading and velocity, and an aircraft
  // without a definition drops bombs for side 1.
  if (count > 0) count -= 1;
  auto p = std::make_shared<TProjectile>();
  p->kind = TProjectile::kBomb;
  p->angle = heading;
  p->owner = def ? def->side : 1;
  p->x = static_cast<float>(x);
  p->y = static_cast<float>(y);
  p->vx = vx;
  p->vy = vy;
  p->damage = 100;
  Append(p);
  if (IsOnScreen()) PlayAt("BOMBS_FLY", static_cast<float>(p->x + ScrollX()));
}

TAirStates CountAirStates(const TLevel& level) {
  TAirStates s;
  for (const TUnitPtr& u : level.units) {
    const auto* a = dynamic_cast<const TAirUnit*>(u.get());
    // Sides above 3 are skipped because each array has four entries.
    if (!a || !a->def || a->def->side > 3) continue;
    const int side = a->def->side;
    // Entering, wreck, sinking and spinning aircraft are counted once each and skipped. Any other
    // aircraft may count in several columns: its stage, plus leaving and turning.
    if (!a->targetable) {
      ++s.entering[side];
      continue;
    }
    switch (a->alive) {
      case kAirWreck:
        ++s.wrecks[side];
        continue;
      case kAirSinking:
        ++s.sinking[side];
        continue;
      default:
        break;
    }
    if (a->goingDown) {
      ++s.goingDown[side];
      continue;
    }
    if (a->alive == kAirCruising) ++s.cruising[side];
    if (a->alive == kAirAttacking) ++s.attacking[side];
    if (a->alive == kAirClimbing) ++s.climbing[side];
    if (a->alive == kAirExit) ++s.exiting[side];
    if (a->leaving) ++s.leaving[side];
    if (a->turning) ++s.turning[side];
  }
  return s;
}
