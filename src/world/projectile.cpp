/*
 * Keeps the global lists of projectiles and tracers, moves each projectile one step at a time,
 * hands it to the hit tests and removes it once it has left the world, then draws projectiles and
 * tracer lines. Positions are kept in world coordinates, and drawing adds scrollX. A tracer holds
 * only a weak reference to its bullet. It follows the bullet while the bullet exists, then stays
 * at the last known position until it fades.
 */
#include "world/projectile.h"

#include <cmath>
#include <cstdlib>

#include "base/mission_clock.h"
#include "gfx/timing.h"
#include "world/contact_points.h"
#include "world/damage.h"
#include "world/level.h"
#include "world/mission_picture.h"

TObjectList<TProjectile>& projectiles = *new TObjectList<TProjectile>(true);
TObjectList<TTracer>& tracers = *new TObjectList<TTracer>(true);
TWeaponImages weaponImages;

namespace {

constexpr float kBombGravity = 0.09f;  // pixels per step, per step
constexpr int kRange = 768;            // pixels a projectile flies at most
constexpr int kFadeFrom = 512;         // bullets fade beyond this
constexpr int kTracerMs = 1000;

// Only horizontal distance counts. Fired at x 100 and now at 900, it has flown 800, which is more
// than 768, so it is gone.
float Flown(const TProjectile& p) { return std::abs(static_cast<float>(p.startX) - p.x); }

}  // namespace

void LoadWeaponImages() {
  weaponImages.bomb = LoadMissionImage("units/weapon/fab100.png", -1, -1);
  weaponImages.bullet23 = LoadMissionImage("units/weapon/23.png", -1, -1);
  weaponImages.bullet762 = LoadMissionImage("units/weapon/762.png", -1, -1);
  weaponImages.parachute = LoadMissionImage("ui/main/ShuteUni.png", 12, 0);
}

void ReleaseWeaponImages() { weaponImages = TWeaponImages{}; }

TProjectile* AddProjectile(const TProjectilePtr& projectile) { return projectiles.Add(projectile); }

void AddTracer(const TProjectilePtr& projectile, const TUnit& shooter) {
  if (!projectile) return;
  auto t = std::make_shared<TTracer>();
  t->projectile = projectile;
  t->start = {static_cast<int32_t>(projectile->x), static_cast<int32_t>(projectile->y)};
  t->created = static_cast<int32_t>(missionTime);
  t->endX = t->start.x;
  t->endY = t->start.y;
  const float speed = std::hypot(projectile->vx, projectile->vy);
  // A motionless projectile keeps the default direction (1, 0).
  if (speed > 0) {
    t->dirX = projectile->vx / speed;
    t->dirY = projectile->vy / speed;
  }
  t->shooter.Set(shooter, &shooter);
  tracers.Add(std::move(t));
}

bool ProjectileGone(const TLevel& level, const TProjectile& p) {
  return Flown(p) > kRange || p.y > 768 || p.y < 20 || p.x < 0 || p.x > kLevelWidth ||
         GroundDistance(level, p.x + level.scrollX, p.y, true) < -10;
}

void UpdateProjectiles(TLevel& level) {
  projectiles.ForEach([&](TProjectile& p) {
    p.x += p.vx;
    p.y += p.vy;
    bool used = false;
    if (p.kind == TProjectile::kBomb) {
      p.vy += kBombGravity;
      // The bomb's angle is recomputed from its velocity each step, so the picture turns along its
      // falling path.
      p.angle = static_cast<float>(Atan2Deg(-p.vx, p.vy) - 90);
      used = BombHits(level, p);
    } else if (p.IsBullet()) {
      used = BulletHits(level, p);
    } else if (p.kind == TProjectile::kFlakShell) {
      used = FlakShellHits(level, p);
    }
    // A projectile that a hit test reports as used is not checked for leaving the world here.
    if (!used && ProjectileGone(level, p)) projectiles.Remove(&p);
  });
}

void DrawProjectiles(float scrollX) {
  projectiles.ForEach([&](const TProjectile& p) {
    const TImage* image = nullptr;
    // Kind 4 (enemy bullet) uses the 7.62 picture. Flak shells get no picture, so they are never
    // drawn.
    if (p.kind == 1 || p.kind == 2)
      image = weaponImages.bullet23.get();
    else if (p.kind == 3 || p.kind == 4)
      image = weaponImages.bullet762.get();
    else if (p.kind == TProjectile::kBomb)
      image = weaponImages.bomb.get();
    if (!image) return;
    float alpha = 1;
    // At 640 pixels flown the alpha is (768 − 640) / 256 = 0.5.
    if (p.kind <= 4 && Flown(p) > kFadeFrom) alpha = (kRange - Flown(p)) / (kRange - kFadeFrom);
    SetRotation(p.angle);
    SetAlpha(alpha);
    DrawImage(*image, p.x + scrollX, p.y, 0);
  });
  // Resets rotation and alpha so later drawing is unaffected.
  SetRotation(0);
  SetAlpha(1);
  DrawTracers(scrollX);
}

void DrawTracers(float scrollX) {
  SetColor(255, 255, 255);
  const int32_t now = static_cast<int32_t>(missionTime);
  tracers.ForEach([&](TTracer& t) {
    // A tracer lasts 1000 ms whether or not its bullet still exists.
    if (now - t.created > kTracerMs) {
      tracers.Remove(&t);
      return;
    }
    if (const TProjectilePtr p = t.projectile.lock()) {
      t.endX = static_cast<int32_t>(p->x);
      t.endY = static_cast<int32_t>(p->y);
    }
    double fromX = t.start.x, fromY = t.start.y;
    const TUnit* shooter = t.shooter.Get();
    // When the shooter is gone, the cut is not finite, and the line starts at its recorded start.
    const double cut = shooter ? shooter->ReachAlong(fromX, fromY, t.dirX, t.dirY) : -HUGE_VAL;
    if (std::isfinite(cut)) {
      if (cut > 0) {
        fromX += cut * t.dirX;
        fromY += cut * t.dirY;
      }
      // Nothing left ahead of the cut: the bullet has not left the guns yet.
      if ((t.endX - fromX) * t.dirX + (t.endY - fromY) * t.dirY <= 0) return;
    }
    // At 250 ms the alpha is 0.75.
    SetAlpha(1 - static_cast<float>(now - t.created) / kTracerMs);
    DrawLine(static_cast<float>(fromX) + scrollX, static_cast<float>(fromY), static_cast<float>(t.endX) + scrollX,
             static_cast<float>(t.endY));
  });
  SetAlpha(1);
}
