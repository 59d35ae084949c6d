/*
 * Runs one tick of a vehicle: it sinks or falls and crashes on landing, updates smoke and the base
 * unit, and stops there once dead. A living, non-idle vehicle then settles on the ground and, once
 * more than fireInterval ms have passed since `phase` and it has firepower, looks for a target or
 * checks the one it holds and fires through Attack. Otherwise it shows its STAND_BY frame. Drive
 * runs last on every tick that gets that far.
 */
#include "world/vehicle.h"

#include <cmath>

#include "gfx/timing.h"
#include "world/projectile.h"

namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

constexpr float kSinkSpeed = 0.1f;
constexpr float kShotSpeed = 16;

}  // namespace

void TVehicle::Update() {
  if (FallStep(*this, kSinkSpeed)) CrashOnLanding(*this, lastExplosion);
  UpdateSmoke();
  TUnit::Update();
  if (!alive) return;
  SettleOnGround(*this);
  if (Idle(*this)) return;
  if (def->fireInterval < NowMs() - phase && def->firepower > 0) {
    if (!target) {
      target.Set(*this, FindTarget(true, false, false, true));
    } else {
      const TUnit* t = target.Get();
      const double dx = t->x - x;
      const double d = std::abs(dx);
      // The target is kept only while it counts as alive, lies on the side the vehicle faces, and
      // is strictly inside the range band. For example, with minRange 50 and maxRange 400, a
      // target 300 px ahead is attacked, and one at exactly 400 is dropped.
      if (CountsAsAlive(*t) && Sign(dx) == dir && def->minRange < d && d < def->maxRange)
        Attack();
      else
        target.Clear();
    }
  } else {
    frame = static_cast<float>(AnimFrame("STAND_BY", 1));
  }
  Drive(*this);
}

void TVehicle::Attack() {
  TUnit* t = target.Get();
  if (!t || !def) return;
  const TPoint muzzle = MuzzleOf(*this);
  const float a = AngleTo(*this, *t);
  // A gap of 6 degrees or more returns before a projectile is built, so nothing is fired on this
  // call.
  if (AngleDiff(a, FacingAngle(*this)) >= 6) return;  // the hull must point at the target
  auto p = std::make_shared<TProjectile>();
  p->kind = TProjectile::kEnemyBullet;
  p->angle = a + static_cast<float>(SpreadOffset(def->spread));
  p->vx = static_cast<float>(-kShotSpeed * CosDeg(p->angle));
  p->vy = static_cast<float>(-kShotSpeed * SinDeg(p->angle));
  // The muzzle's x offset is mirrored by `dir` and turned by the hull angle. Its y offset is added
  // unturned.
  p->x = static_cast<float>(x + dir * muzzle.x * CosDeg(angle));
  p->y = static_cast<float>(muzzle.y + y + dir * muzzle.x * SinDeg(angle));
  Launch(*this, p);
  AddTracer(p, *this);
  if (IsOnScreen()) PlayAt("TANK_ATTACK", p->x + ScrollX());
  frame = static_cast<float>(AnimFrame("ATTACK", 1));
}
