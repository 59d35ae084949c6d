#pragma once
// What projectiles do when they reach something: bullets and flak shells
// against units and the player's aircraft, bombs against the ground, the
// water and everything near the impact. Hits credit the player's
// statistics of the running mission.
#include <cstdint>

#include "gfx/render.h"
#include "profile/user.h"

struct TLevel;
struct TProjectile;
class TUnit;

// A bomb hurts units whose picture edge lies closer than this to the
// impact: 100 at the edge, nothing at this distance.
constexpr int kBlastRadius = 50;

// The running mission's counters of the logged-in player (scratch records
// while nobody is logged in).
TCampaignCounters& LiveCounters();
TFlightRecord& FlightStats();

// A hit on the aircraft: r in 1..100 picks the part (below 21 the left
// engine, below 81 the hull, else the right engine); the part never goes
// below 0.
void ApplyPlaneHit(int32_t& leftEngine, int32_t& hull, int32_t& rightEngine, int32_t damage, int r);

// Each returns true when the projectile is used up (and removed).
bool BulletHits(TLevel& level, TProjectile& bullet);
bool FlakShellHits(TLevel& level, TProjectile& shell);
// A bomb explodes once it is below the ground or the water surface.
bool BombHits(TLevel& level, TProjectile& bomb);

// The player's aircraft as bullets and flak shells see it this step.
struct TPlaneTarget {
  const TImage* image = nullptr;  // the aircraft's picture strip
  int frame = 0;
  float angle = 0;
  float x = 0, y = 0;  // screen
  int32_t* leftEngine = nullptr;
  int32_t* hull = nullptr;
  int32_t* rightEngine = nullptr;
};
// False while no aircraft flies (before take-off is placed, after a crash).
bool FindPlaneTarget(TPlaneTarget& target);
