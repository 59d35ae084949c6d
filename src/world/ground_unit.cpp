/*
 * Helpers that the ground unit classes call from their update steps: falling and crashing,
 * settling on the ground, patrol and attack driving, aiming angles, firing and targets, and a
 * count of unit states. SettleOnGround and Drive change nothing for units at or below
 * kAiKeepGround outside the editor, and Drive also does nothing in the editor. Heights come from
 * HeightAt, where a larger y is lower.
 */
#include "world/ground_unit.h"

#include <cmath>
#include <cstdlib>

#include "base/process_state.h"
#include "base/user_options.h"
#include "gfx/timing.h"
#include "res/sound_fx.h"
#include "world/effects.h"
#include "world/level.h"
#include "world/projectile.h"
#include "world/unit_classes.h"

namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

constexpr int kPlayfieldBottom = 650;

double WaterSurface(const TLevel& level) { return kPlayfieldBottom - level.waterLevel; }

// Whether the ground ahead of the unit's front edge rises or falls by 3
// pixels or more within one pixel.
bool SteepAhead(const TUnit& u) {
  const int w = u.FrameWidth() / 2;
  const int front = static_cast<int>(u.x + u.dir * w);
  // The front edge is half the frame width ahead in the facing direction. A change of 3 px or more
  // between it and the next pixel counts as steep.
  return std::abs(HeightAt(*u.level, front) - HeightAt(*u.level, front + u.dir)) >= 3;
}

void TurnAround(TUnit& u) {
  u.dir = -u.dir;
  // Flipping patrolIndex makes the other patrol end the next goal.
  u.patrolIndex = u.patrolIndex ? 0 : 1;
}

}  // namespace

float AngleTo(const TUnit& a, const TUnit& b) {
  const double dy = static_cast<int>(b.y) - static_cast<int>(a.y);
  const double dx = static_cast<int>(b.x) - static_cast<int>(a.x);
  return static_cast<float>(180 + Atan2Deg(dy, dx));
}

float FacingAngle(const TUnit& u) {
  float a = u.dir == 1 ? u.angle + 180 : u.angle;
  if (a < 0) a += 360;
  return a;
}

int AngleDiff(float a, float b) {
  int d = std::abs(static_cast<int>(a) - static_cast<int>(b));
  // Example: 350 and 10 differ by 340, which folds to 20.
  if (d > 360) d -= 360;
  if (d > 180) d = 360 - d;
  return d;
}

int SpreadOffset(int spread) {
  const int half = spread / 2;
  return RandomInt(-half, half);
}

bool FallStep(TUnit& u, float sinkSpeed) {
  if (!u.falling || !u.level) return false;
  u.vy += 0.03f;
  u.y += u.vy;
  // Under water the speed is replaced each step, so the unit sinks at a steady sinkSpeed instead
  // of accelerating.
  if (u.y > WaterSurface(*u.level)) u.vy = sinkSpeed;
  if (u.y <= HeightAt(*u.level, static_cast<int>(u.x))) return false;
  u.falling = 0;
  return true;
}

void CrashOnLanding(TUnit& u, std::weak_ptr<TExplosion>& lastExplosion) {
  u.health = 0;
  // Health is zeroed in every case, but a dead or underwater unit gets no sound or explosion.
  if (!u.alive || u.y >= WaterSurface(*u.level)) return;
  const float sx = static_cast<float>(u.x + u.ScrollX());
  PlayAt("BOMB_GROUND_HIT", sx);
  AddExplosion(static_cast<int>(u.x), static_cast<int>(u.y), effectImages.explosion);
  const auto all = explosions.Items();  // the newest is the one just added
  if (!all.empty()) lastExplosion = all.back();
}

void SettleOnGround(TUnit& u) {
  if (!u.contactPoints || !u.def || !u.def->hasContact || !u.level) return;
  // Outside the editor, units at or below kAiKeepGround keep the angle they were placed at.
  if (u.aiMode <= kAiKeepGround && !editorMode) return;
  u.screenX = u.x + u.ScrollX();
  u.contactPoints->Settle(*u.level, 1, u.angle, u.screenX, u.y, false);
}

void Drive(TUnit& u) {
  if (u.aiMode <= kAiKeepGround || editorMode || !u.def || !u.level) return;
  if (SteepAhead(u)) {
    if (u.aiMode == kAiAttack)
      u.aiMode = kAiKeepGround;
    else
      TurnAround(u);
    return;
  }
  // The unit moves speed / 75 pixels per step.
  u.x += u.dir * u.def->speed / 75.0;
  if (u.aiMode == kAiAttack) {
    // An attacker stops within 5 px of areaFrom and from then on keeps its ground.
    if (std::abs(u.x - u.areaFrom) < 5) u.aiMode = kAiKeepGround;
    return;
  }
  const double p = u.patrolIndex == 0 ? u.areaFrom : u.areaTo;
  // The unit faces its patrol goal and swaps goals once within 5 px of it.
  if (Sign(p - u.x) != u.dir) u.dir = -u.dir;
  if (std::abs(u.x - p) < 5) TurnAround(u);
}

TPoint MuzzleOf(const TUnit& u) {
  if (!u.def) return {0, 0};
  const TUnitPoint* p = u.def->points.Find("FIRE");
  return p ? TPoint{p->x, p->y} : TPoint{0, 0};
}

int32_t NowMs() { return static_cast<int32_t>(TimeMs()); }

bool Idle(const TUnit& u) { return editorMode || u.aiMode == kAiDisabled; }

void Launch(TUnit& u, const std::shared_ptr<TProjectile>& p) {
  p->damage = static_cast<int32_t>(u.def->firepower);
  p->owner = u.def->side;
  p->startX = static_cast<int32_t>(p->x);
  AddProjectile(p);
  // phase is the shot time that a gun's reload counts from.
  u.phase = NowMs();
}

void TTargetRef::Set(const TUnit& self, const TUnit* found) {
  unit.reset();
  // The player's aircraft is held as a flag. Any other target is held only if it is found among
  // the level's units, and then only through a weak pointer.
  player = found && found == playerPlane;
  if (!found || player || !self.level) return;
  for (const TUnitPtr& u : self.level->units)
    if (u.get() == found) unit = u;
}

TUnit* TTargetRef::Get() const {
  if (player) return playerPlane;
  return unit.lock().get();
}

void PlayAt(const char* name, float screenX) {
  const TUserOptions* options = CurrentUserOptions();
  TSoundFx::Play(name, options ? options->soundVolume : 100, screenX);
}

TGroundStates CountGroundStates(const TLevel& level) {
  TGroundStates s;
  for (const TUnitPtr& u : level.units) {
    if (!u->alive || !u->def) continue;
    const uint8_t kind = u->def->kind;
    if (kind == kKindShip && u->alive == 2) ++s.sinking;
    if (u->falling) ++s.falling;
    const auto* soldier = dynamic_cast<const TSoldier*>(u.get());
    bool engaged = soldier && soldier->target;
    // A vehicle or gun target overrides the soldier test. Soldiers count as mobile only at alive 1
    // and when not engaged, and units at alive 2 never count as moving.
    if (const auto* v = dynamic_cast<const TVehicle*>(u.get())) engaged = static_cast<bool>(v->target);
    if (const auto* g = dynamic_cast<const TFlakGun*>(u.get())) engaged = static_cast<bool>(g->target);
    if (engaged) ++s.engaged;
    const bool mobile = kind == kKindVehicle || kind == kKindShip || (soldier && u->alive == 1 && !soldier->engaged);
    if (mobile && u->alive != 2 && u->aiMode > kAiKeepGround && u->def->speed > 0 && !u->falling) {
      ++s.moving;
      if (kind == kKindVehicle && u->aiMode == kAiAttack) ++s.attackers;
    }
  }
  return s;
}
