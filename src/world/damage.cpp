/*
 * Turns projectile contacts into damage, effects and statistics. Bullets and flak shells take the
 * first hittable unit under their collision shape and, failing that, may hit the player's
 * aircraft; bombs burst on reaching the ground or the water and hurt every unit in blast range.
 * Every call that returns true has removed its projectile. Player credit goes through LiveCounters
 * and FlightStats, with CreditKill counting kills on side 1 and marking hits on side 0.
 */
#include "world/damage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/user_options.h"
#include "gfx/collision.h"
#include "gfx/timing.h"
#include "res/sound_fx.h"
#include "world/air_unit.h"
#include "world/effects.h"
#include "world/level.h"
#include "world/projectile.h"
#include "world/timed_actions.h"
#include "world/unit.h"
#include "world/unit_def_writer.h"

namespace {

// These take the updates while no user is logged in; nothing here reads them back.
TCampaignCounters scratchCounters;
TFlightRecord scratchFlight;

void Sound(const char* name, float screenX) {
  const TUserOptions* options = CurrentUserOptions();
  TSoundFx::Play(name, options ? options->soundVolume : 100, screenX);
}

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Owner and side share one numbering: a projectile never hurts units of its own side, nor units
// already at 0 health or sinking.
bool Hittable(const TUnit& u, uint8_t owner) {
  return u.def && (u.def->flags & kDefHittable) && u.health > 0 && u.def->side != owner && !IsSinking(u);
}

// The first unit under the projectile's collision shape that passes `accept`.
template <class Accept>
TUnit* FirstUnitHit(const TLevel& level, const TProjectile& p, Accept&& accept) {
  // Every projectile is tested with the 7.62 bullet picture turned to its own angle; the rotation
  // goes back to 0 afterwards so later collision calls start unturned.
  if (!weaponImages.bullet762) return nullptr;
  SetRotation(p.angle);
  const std::vector<TCollisionId> met =
      CollideImage(*weaponImages.bullet762, p.x + level.scrollX, p.y, 0, 2, 0, nullptr);
  SetRotation(0);
  for (TCollisionId id : met) {
    TUnit* u = static_cast<TUnit*>(id);
    if (u && accept(*u)) return u;
  }
  return nullptr;
}

// Whether the projectile's collision shape touches the player's aircraft.
bool HitsPlane(const TLevel& level, const TProjectile& p, TPlaneTarget& plane) {
  if (!weaponImages.bullet762 || !FindPlaneTarget(plane) || !plane.image) return false;
  return ImagesCollide(*weaponImages.bullet762, p.x + level.scrollX, p.y, 0, p.angle, 1, 1, *plane.image, plane.x,
                       plane.y, plane.frame, plane.angle, 1, 1);
}

void DamagePlane(TPlaneTarget& plane, int32_t damage) {
  if (plane.leftEngine && plane.hull && plane.rightEngine)
    ApplyPlaneHit(*plane.leftEngine, *plane.hull, *plane.rightEngine, damage, RandomInt(1, 100));
}

// A destroyed unit of the player's own side spoils the flight.
void CreditKill(uint8_t side, int32_t TCampaignCounters::*counter) {
  if (side == 1 && counter) LiveCounters().*counter += 1;
  if (side == 0) FlightStats().friendlyHit = 1;
}

// A ship that goes down: it sinks from the next step on.
void StartSinking(TUnit& u) {
  // Health is held at 1 and the DAMAGED frame shown; from now on Hittable skips the unit through
  // IsSinking.
  u.alive = 2;
  u.health = 1;
  if (u.def) u.frame = static_cast<float>(FrameOf(*u.def, "DAMAGED"));
}

void BulletOnUnit(TUnit& u, const TProjectile& b, float screenX) {
  const bool players = b.owner == kOwnerPlayer;
  const uint8_t side = u.def->side;
  u.health -= b.damage;
  // Player hits on side 1 units count whether or not the unit goes down.
  if (side == 1 && players) FlightStats().hits += 1;
  const bool down = u.health < 1;
  switch (u.def->kind) {
    case kKindSoldier:
      Sound("SOLDER_HIT", screenX);
      // Health goes back to 1, so the soldier stays hittable; destroyedHandled keeps later hits to
      // a sound alone, and phase records the time it fell.
      if (down && !u.destroyedHandled) {
        u.alive = 4;
        u.destroyedHandled = 1;
        u.health = 1;
        u.phase = static_cast<int32_t>(TimeMs());
        if (players) {
          CreditKill(side, &TCampaignCounters::soldiersKilled);
          if (side == 1) FlightStats().gunSoldierKill = 1;
        }
      }
      break;
    case kKindBuilding:
      Sound("BULLET_HIT", screenX);
      // Side 3 buildings are counted here because CreditKill counts only side 1; a downed unit is
      // never credited twice, as Hittable rejects health at 0 or below.
      if (down && players) {
        if (side == 3) LiveCounters().buildingsDestroyed += 1;
        CreditKill(side, &TCampaignCounters::buildingsDestroyed);
      }
      break;
    case kKindVehicle:
      Sound("BOMB_TANK_HIT", screenX);
      if (down) {
        AddExplosion(static_cast<int>(u.x), static_cast<int>(u.y), effectImages.explosion);
        Sound("BOMB_GROUND_HIT", screenX);
        if (players) {
          CreditKill(side, &TCampaignCounters::vehiclesDestroyed);
          if (side == 1) FlightStats().gunVehicleKill = 1;
        }
      }
      break;
    case kKindAircraft:
      Sound("BULLET_HIT", screenX);
      if (down && players) CreditKill(side, &TCampaignCounters::aircraftDestroyed);
      break;
    case kKindShip:
      Sound("BULLET_HIT", screenX);
      if (down) {
        StartSinking(u);
        AddExplosion(static_cast<int>(u.x), static_cast<int>(u.y), effectImages.explosion);
        Sound("BOMB_GROUND_HIT", screenX);
        if (players) {
          CreditKill(side, &TCampaignCounters::vehiclesDestroyed);
          if (side == 1) FlightStats().gunVehicleKill = 1;
        }
      }
      break;
    default:
      Sound("BULLET_HIT", screenX);
      break;
  }
}

// What one blast does to one unit; true when it counts towards a combo.
bool BlastOnUnit(TLevel& level, TUnit& u, const TProjectile& bomb, double d) {
  const bool players = bomb.owner == kOwnerPlayer;
  const uint8_t side = u.def->side;
  const uint8_t kind = u.def->kind;
  // Falls linearly from 100 at d 0: d 10 gives 80, d 25 gives 50, d 50 gives 0.
  const double damage = (kBlastRadius - d) * 100 / kBlastRadius;
  u.health = static_cast<int32_t>(u.health - damage);
  const bool down = u.health < 1;
  // Bomb accuracy sums, for side 1 units that are neither soldiers nor kinds numbered up to loose
  // objects, 100 for a kill and the damage otherwise.
  if (side == 1 && kind != kKindSoldier && kind > kKindLooseObject)
    FlightStats().bombAccuracySum += down ? 100.0f : static_cast<float>(damage);
  const int towards = Sign(u.x - bomb.x);
  switch (kind) {
    case kKindSoldier: {
      // A soldier already thrown or dying is not killed a second time.
      const bool killedNow = u.alive == 1;
      u.alive = 2;
      u.health = 1;
      // Closer soldiers fly harder: at d 10, vx is 0.8 away from the bomb and vy is -2.4.
      u.vx = static_cast<float>((kBlastRadius - d) * 0.02 * towards);
      u.vy = static_cast<float>(-(kBlastRadius - d) * 0.06);
      u.y -= 2;
      u.frame = 12;
      if (players && killedNow) CreditKill(side, &TCampaignCounters::soldiersKilled);
      return false;
    }
    case kKindLooseObject:
      // A loose object is pushed without dying: at d 10, vx is 2 away from the bomb, and its
      // health stays at least 1.
      u.vx = static_cast<float>((kBlastRadius - d) * 0.05 * towards);
      u.alive = 2;
      u.health = std::max(u.health, 1);
      return false;
    // Only downed buildings, vehicles and ships return true, so only they count towards a combo.
    case kKindBuilding:
      if (!down) return false;
      if (players) {
        if (side == 3) LiveCounters().buildingsDestroyed += 1;
        CreditKill(side, &TCampaignCounters::buildingsDestroyed);
      }
      return true;
    case kKindVehicle:
      if (!down) return false;
      AddBurningWreck(level, static_cast<int>(u.x), static_cast<int>(u.y));
      if (players) CreditKill(side, &TCampaignCounters::vehiclesDestroyed);
      return true;
    case kKindShip:
      if (!down) return false;
      StartSinking(u);
      if (players) CreditKill(side, &TCampaignCounters::vehiclesDestroyed);
      return true;
    default:
      if (down) AddBurningWreck(level, static_cast<int>(u.x), static_cast<int>(u.y));
      return false;
  }
}

}  // namespace

TCampaignCounters& LiveCounters() { return currentUser ? currentUser->liveCounters : scratchCounters; }
TFlightRecord& FlightStats() { return currentUser ? currentUser->flight : scratchFlight; }

void ApplyPlaneHit(int32_t& leftEngine, int32_t& hull, int32_t& rightEngine, int32_t damage, int r) {
  // That gives the left engine 20 chances in 100, the hull 60 and the right engine 20; a hull of
  // 30 taking 50 ends at 0.
  int32_t& part = r < 21 ? leftEngine : (r < 81 ? hull : rightEngine);
  part = std::max(part - damage, 0);
}

bool BulletHits(TLevel& level, TProjectile& bullet) {
  const float screenX = bullet.x + level.scrollX;
  // Bullets pass through loose objects, and a unit takes the hit before the aircraft is tested.
  TUnit* u = FirstUnitHit(level, bullet,
                          [&](const TUnit& c) { return Hittable(c, bullet.owner) && c.def->kind != kKindLooseObject; });
  if (u) {
    BulletOnUnit(*u, bullet, screenX);
    projectiles.Remove(&bullet);
    return true;
  }
  TPlaneTarget plane;
  // Only owner 1 bullets can hit the aircraft, and only when no unit took the hit.
  if (bullet.owner == 1 && HitsPlane(level, bullet, plane)) {
    DamagePlane(plane, bullet.damage);
    Sound("BULLET_HIT", screenX);
    projectiles.Remove(&bullet);
    return true;
  }
  return false;
}

bool FlakShellHits(TLevel& level, TProjectile& shell) {
  const int x = static_cast<int>(shell.x), y = static_cast<int>(shell.y);
  const float screenX = shell.x + level.scrollX;
  // Any hittable unit, loose objects included, takes the shell's damage with no credit or sound;
  // burst 1 follows a hit and burst 0 a miss, and the shell is used up either way.
  if (TUnit* u = FirstUnitHit(level, shell, [&](const TUnit& c) { return Hittable(c, shell.owner); })) {
    u->health -= shell.damage;
    AddFlakBurst(1, x, y);
  } else if (TPlaneTarget plane; shell.owner != 0 && HitsPlane(level, shell, plane)) {
    AddFlakBurst(1, x, y);
    DamagePlane(plane, shell.damage);
    Sound("FLAK_HIT_PLANE", screenX);
    Schedule("SCREEN_SHOCK", 300, 2, nullptr, true);
  } else {
    AddFlakBurst(0, x, y);
    Sound("FLAK_HIT_SKY", screenX);
  }
  projectiles.Remove(&shell);
  return true;
}

bool BombHits(TLevel& level, TProjectile& bomb) {
  const int surface = kPlayfieldBottom - level.waterLevel;
  const bool inWater = bomb.y > surface;
  // Below the water surface the bomb bursts whatever the ground; otherwise it waits until bomb.y
  // passes the height at its own x.
  if (bomb.y <= HeightAt(level, static_cast<int>(bomb.x)) && !inWater) return false;
  const int x = static_cast<int>(bomb.x), y = static_cast<int>(bomb.y);
  AddImpactFlash(x, y);
  // Starts as the water or ground blast and becomes the explosion once any unit in range is hurt.
  ImagePtr image = inWater ? effectImages.waterBlast : effectImages.groundBlast;
  int kills = 0;
  // Units are hurt in list order; a unit the blast adds is not hurt by it.
  const std::vector<TUnitPtr> caught = level.units;
  for (const TUnitPtr& u : caught) {
    if (!u->def || !(u->def->flags & kDefHittable) || u->health <= 0 || u->def->kind == kKindAircraft || IsSinking(*u))
      continue;
    // Only horizontal distance counts, to the unit's picture edge: a unit at x 130, 40 wide, from
    // a bomb at 100 gives d = 30 - 20 = 10, hence damage 80.
    const double d = std::max(std::abs(u->x - bomb.x) - u->FrameWidth() / 2.0, 0.0);
    if (d >= kBlastRadius) continue;
    if (BlastOnUnit(level, *u, bomb, d)) ++kills;
    image = effectImages.explosion;
  }
  AddExplosion(x, y, image);
  Schedule("SCREEN_SHOCK", 300, 2, nullptr, true);
  Sound("BOMB_GROUND_HIT", bomb.x + level.scrollX);
  // Only the player's bombs score combos: two kills make a double, three or more a triple,
  // labelled like "x2" 50 pixels above the impact.
  if (bomb.owner == kOwnerPlayer && kills >= 2) {
    if (kills >= 3)
      FlightStats().tripleCombos += 1;
    else
      FlightStats().doubleCombos += 1;
    AddFloatingText("x" + std::to_string(kills), x, static_cast<float>(static_cast<int>(bomb.y - 50)));
  }
  projectiles.Remove(&bomb);
  return true;
}
