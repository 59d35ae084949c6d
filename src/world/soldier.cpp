/*
 * Advances one soldier per step as a state machine on `alive`: 2 flies after a blast or a fall, 4
 * plays the dying animation, 0 is dead, and any other nonzero value walks and fights. Update
 * always runs the fall step and the base update first, then settles the soldier on the ground;
 * editor mode stops before any timed behaviour. Fight and Die both measure time from `phase`, and
 * Walk is skipped while `engaged` is set.
 */
#include "world/soldier.h"

#include <cmath>

#include "base/process_state.h"
#include "gfx/timing.h"
#include "res/sound_fx.h"
#include "world/level.h"
#include "world/projectile.h"

namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

constexpr float kShotSpeed = 16;
constexpr int kFlyingFirst = 12, kFlyingLast = 20, kLandedFrame = 21;
constexpr int kWalkFirst = 3, kWalkLast = 11;

void StopMoveSound(const TUnit& u) {
  if (u.def && !u.def->soundName.empty()) TSoundFx::Stop(u.def->soundName);
}

}  // namespace

void TSoldier::Update() {
  // A dead soldier stays at 0 here, so a corpse is never revived into the flying state.
  if (FallStep(*this, 0)) alive = alive ? 2 : 0;  // landing from a fall throws the soldier
  TUnit::Update();
  if (!alive) return;
  SettleOnGround(*this);
  if (editorMode) return;
  const int32_t now = NowMs();
  if (alive == 2) {
    FlyBlownAway();
  } else if (alive == 4) {
    Die(now);
  } else {
    if (def->firepower > 0 && aiMode != kAiDisabled) Fight(now);
    if (!engaged) Walk();
  }
}

void TSoldier::FlyBlownAway() {
  x += vx;
  y += vy;
  vy += 0.03f;
  screenX = x + ScrollX();
  frame += 0.3f;
  if (frame > kFlyingLast) frame = kFlyingFirst;
  angle += 10;
  const int ground = HeightAt(*level, static_cast<int>(x));
  // y grows downwards, so the flight goes on while y is at or above the ground height: with ground
  // 400, y 399.9 keeps flying, and y 400.2 lands and is snapped to 400.
  if (y <= ground) return;
  alive = 0;
  y = ground;
  angle = 0;
  health = 0;
  aiMode = kAiDisabled;
  OnDestroyed();  // reports the kill to the mission targets
  // Set after OnDestroyed, which would otherwise leave the DAMAGED frame showing.
  frame = kLandedFrame;
}

void TSoldier::Die(int32_t now) {
  const int32_t elapsed = now - phase;
  if (elapsed < kSoldierDyingMs) {
    // With a DEAD sequence of 10..18, 500 ms in gives t 0.25 and frame 12.
    frame = static_cast<float>(AnimFrame("DEAD", static_cast<float>(elapsed) / kSoldierDyingMs));
    return;
  }
  // The hit has already marked the death as handled: gunfire kills are not
  // reported to the mission targets.
  alive = 0;
  health = 0;
  frame = static_cast<float>(AnimFrame("DEAD", 1));
  // OnDestroyed is skipped on this path, so the move sound has to be stopped here.
  StopMoveSound(*this);
}

void TSoldier::Fight(int32_t now) {
  if (!target) {
    if (aiMode < kAiPatrol) frame = 0;
    engaged = 0;
    target.Set(*this, FindTarget(true, true, true, true));
    return;
  }
  const TUnit* t = target.Get();
  if (const int towards = Sign(t->x - x)) dir = towards;  // turn towards it
  const double dx = t->x - x, dy = t->y - y - 15;
  if (!CountsAsAlive(*t) || std::sqrt(dx * dx + dy * dy) >= def->maxRange) {
    target.Clear();
  } else if (def->fireInterval < now - phase) {
    Attack();
    engaged = 1;
  } else if (now - phase > def->fireInterval / 3) {
    frame = static_cast<float>(AnimFrame("ATTACK", 0));
  }
}

void TSoldier::Walk() {
  if (aiMode <= kAiKeepGround) return;
  const double before = x;
  Drive(*this);
  if (x == before) return;
  frame += 0.3f;
  if (frame > kWalkLast) frame = kWalkFirst;
}

void TSoldier::Attack() {
  TUnit* t = target.Get();
  if (!t || !def) return;
  const TPoint muzzle = MuzzleOf(*this);
  auto p = std::make_shared<TProjectile>();
  p->kind = TProjectile::kBullet762;
  // Atan2Deg of self minus target points from the target back to the soldier, and adding 180 turns
  // it round. A target straight to the right gives 180 + 180 = 360, so the bullet flies right at
  // 16 per step.
  p->angle = static_cast<float>(180 + Atan2Deg(y - t->y, x - t->x) + SpreadOffset(def->spread));
  p->vx = static_cast<float>(kShotSpeed * CosDeg(p->angle));
  p->vy = static_cast<float>(kShotSpeed * SinDeg(p->angle));
  p->x = static_cast<float>(x + muzzle.x * dir);
  p->y = static_cast<float>(y + muzzle.y);
  Launch(*this, p);
  if (IsOnScreen()) PlayAt("SOLDER_FIRE", p->x + ScrollX());
  frame = static_cast<float>(AnimFrame("ATTACK", 1));
}
