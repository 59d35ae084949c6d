#include "world/flak_gun.h"

#include <algorithm>
#include <cmath>

#include "gfx/render.h"
#include "gfx/timing.h"
#include "world/projectile.h"

namespace {

constexpr float kSinkSpeed = 0;
constexpr float kShotSpeed = 16;
constexpr int kShellScatter = 15;
// A picture with more than this many frames has two firing sets.
constexpr int kOneFiringSet = 40;

// How far the barrel has come down from 185 degrees, in 10-degree frames,
// not rounded: the frame is truncated only when drawn.
float BarrelSteps(float barrel) { return barrel / 10 + 0.5f - 18; }

}  // namespace

float TFlakGun::RestingFrame() const { return 18 - BarrelSteps(barrel); }

float TFlakGun::FiringFrame() const { return static_cast<float>(barrelToggle * 18 + 36) - BarrelSteps(barrel); }

void TFlakGun::Update() {
  if (FallStep(*this, kSinkSpeed)) CrashOnLanding(*this, lastExplosion);
  UpdateSmoke();
  TUnit::Update();
  SettleOnGround(*this);
  if (Idle(*this) || !alive) return;
  const int32_t now = NowMs();
  if (def->firepower <= 0) {
    frame = static_cast<float>(AnimFrame("STAND_BY", 1));
  } else if (!target) {
    target.Set(*this, FindTarget(false, true, true, false));
  } else {
    Track(now);
  }
  if (aiMode > kAiKeepGround && def->speed > 0) Drive(*this);
}

void TFlakGun::Track(int32_t now) {
  const TUnit* t = target.Get();
  targetDX = static_cast<float>(t->x - x);
  targetDY = static_cast<float>(t->y - y - 15);
  const float dist = std::sqrt(targetDX * targetDX + targetDY * targetDY);
  if (t->health <= 0 || IsSinking(*t) || dist >= def->maxRange) {
    if (frame > 17) frame -= 18;
    target.Clear();
    return;
  }
  // Lead the target by the steps a shell would need to reach it.
  const float lead = dist / kShotSpeed - 1;
  aim = static_cast<float>(180 + Atan2Deg(y - (t->y + lead * t->vy), x - (t->x + lead * t->vx)) +
                           SpreadOffset(def->spread));
  const int32_t since = now - phase;
  const bool halfReloaded = since > def->fireInterval / 2;
  if (std::abs(barrel - aim) < 5 && dist > def->minRange) {
    if (def->fireInterval < since) {
      if (def->frameCount > kOneFiringSet) barrelToggle ^= 1;
      frame = FiringFrame();
      Attack();
    } else if (halfReloaded) {
      frame = RestingFrame();
    }
    return;
  }
  if (aim < 90) aim = 360;  // behind and below: the far end of the range
  aim = std::clamp(aim, kBarrelMin, kBarrelMax);
  const float turn = 300.0f / static_cast<float>(std::max(def->fireInterval, 1));
  if (barrel < aim)
    barrel = std::min(barrel + turn, aim);
  else
    barrel = std::max(barrel - turn, aim);
  barrel = std::clamp(barrel, kBarrelMin, kBarrelMax);
  if (halfReloaded) frame = RestingFrame();
}

void TFlakGun::Attack() {
  TUnit* t = target.Get();
  if (!t || !def) return;
  auto p = std::make_shared<TProjectile>();
  if (def->fireInterval < kMachineGunInterval) {
    const TPoint muzzle = MuzzleOf(*this);
    p->kind = TProjectile::kEnemyBullet;
    p->x = static_cast<float>(x + muzzle.x * CosDeg(barrel + angle));
    p->y = static_cast<float>(muzzle.y + y + muzzle.x * SinDeg(barrel + angle));
    p->angle = barrel;
    p->vx = static_cast<float>(kShotSpeed * CosDeg(barrel));
    p->vy = static_cast<float>(kShotSpeed * SinDeg(barrel));
    Launch(*this, p);
    AddTracer(p, *this);
    PlayAt("WBL_ATTACK", static_cast<float>(screenX));
  } else {
    // The shell appears at the target and bursts in the next step.
    p->kind = TProjectile::kFlakShell;
    p->x = static_cast<float>(t->x + RandomInt(-kShellScatter, kShellScatter));
    p->y = static_cast<float>(t->y + RandomInt(-kShellScatter, kShellScatter));
    Launch(*this, p);
    PlayAt("FLAK_ATTACK", static_cast<float>(screenX));
  }
}

void TFlakGun::Draw() {
  // The barrel frames are drawn for a gun facing right; a left-facing gun
  // must not be mirrored or its barrel would point the other way.
  const int32_t facing = dir;
  dir = 1;
  TUnit::Draw();
  dir = facing;
}
