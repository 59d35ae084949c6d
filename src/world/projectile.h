#pragma once
// Projectiles of every shooter (the player's guns and bombs, enemy guns,
// bombs and flak), the tracer lines that follow some bullets, and how both
// move, leave the world and are drawn. What a projectile does when it hits
// is in damage.h.
#include <cstdint>
#include <memory>

#include "base/point.h"
#include "gfx/render.h"
#include "world/ground_unit.h"
#include "world/world_lists.h"

struct TLevel;

// Who fired: a side (0..3) or the player.
constexpr uint8_t kOwnerPlayer = 4;

struct TProjectile {
  enum : uint8_t { kBullet23 = 1, kBullet762 = 3, kEnemyBullet = 4, kBomb = 5, kFlakShell = 8 };
  uint8_t kind = kBullet762;
  float angle = 0;  // degrees; a bomb's follows its path
  float vx = 0;     // pixels per step
  float vy = 0;
  uint8_t owner = kOwnerPlayer;
  float x = 0;  // world
  float y = 0;
  int32_t damage = 0;
  int32_t startX = 0;  // world x where it was fired

  bool IsBullet() const { return kind == kBullet23 || kind == kBullet762 || kind == kEnemyBullet; }
};
using TProjectilePtr = std::shared_ptr<TProjectile>;

struct TTracer {
  std::weak_ptr<TProjectile> projectile;  // expires when the bullet is gone
  TPoint start;                           // world
  int32_t created = 0;                    // missionTime
  int32_t endX = 0;                       // last known bullet position, world
  int32_t endY = 0;
  float dirX = 1;  // unit direction of the bullet when fired
  float dirY = 0;
  TTargetRef shooter;  // empty once the shooter is gone
};

extern TObjectList<TProjectile>& projectiles;
extern TObjectList<TTracer>& tracers;

// Pictures of bombs and bullets; the 7.62 mm bullet is also the collision
// shape of every bullet and flak shell, so without it nothing is hit.
struct TWeaponImages {
  ImagePtr bomb;       // fab100.png
  ImagePtr bullet23;   // 23.png
  ImagePtr bullet762;  // 762.png
  ImagePtr parachute;  // ShuteUni.png
};
extern TWeaponImages weaponImages;
void LoadWeaponImages();
void ReleaseWeaponImages();

// Appends a projectile (and returns it).
TProjectile* AddProjectile(const TProjectilePtr& projectile);
// A tracer line from the projectile's current position, following it.
void AddTracer(const TProjectilePtr& projectile, const TUnit& shooter);

// One step of every projectile: movement, hits, and removal once it left
// the world (more than 768 pixels flown, off the screen's height or the
// level's ends, or more than 10 pixels into the ground or the water).
void UpdateProjectiles(TLevel& level);
// True when a projectile at this world position has left the world.
bool ProjectileGone(const TLevel& level, const TProjectile& p);

// Bullets fade over their last 256 pixels of range; tracers over 1000 ms.
// A line begins where its shooter reaches along it (an aircraft's guns when
// it faces the line), since an aircraft flies on along the line it left.
void DrawProjectiles(float scrollX);
void DrawTracers(float scrollX);
