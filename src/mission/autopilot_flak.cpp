/*
 * Collects the enemy side's living, manned flak guns with their ranges, and tests whether a point
 * falls inside any gun's circle, widened by a margin.
 */
#include "mission/autopilot_flak.h"

#include <cmath>

#include "world/flak_gun.h"
#include "world/level.h"

std::vector<TGunReach> EnemyGuns(const TLevel& level) {
  std::vector<TGunReach> guns;
  for (const TUnitPtr& u : level.units) {
    if (!u->def || u->def->side != 1 || u->alive == 0 || u->health <= 0) continue;
    if (u->aiMode == 0 || u->def->firepower <= 0 || !dynamic_cast<const TFlakGun*>(u.get())) continue;
    guns.push_back({u->x, u->y, static_cast<double>(u->def->maxRange)});
  }
  return guns;
}

bool UnderFire(const std::vector<TGunReach>& guns, double x, double y, double margin) {
  for (const TGunReach& g : guns) {
    // The gun measures its range from 15 pixels below its handle.
    const double reach = g.range + margin;
    const double dx = x - g.x, dy = y - (g.y + 15);
    // Squared distances spare a square root; a point exactly on the widened edge does not count as
    // under fire.
    if (dx * dx + dy * dy < reach * reach) return true;
  }
  return false;
}
