#pragma once
// What the ground unit classes share: the aiming angles, falling when the
// support below gives way, settling on the ground line, driving on gentle
// slopes under the patrol and attack modes, and the shot helpers.
#include <memory>

#include "world/unit.h"

struct TExplosion;
struct TProjectile;

// aiMode values of ground units.
enum : uint8_t { kAiDisabled = 0, kAiKeepGround = 1, kAiPatrol = 2, kAiAttack = 3 };

// Direction in degrees from `b` back to `a` (both positions truncated):
// a projectile with velocity -16 * (cos, sin) of it flies from a to b.
float AngleTo(const TUnit& a, const TUnit& b);
// The direction a unit's hull points, in the same convention as AngleTo.
float FacingAngle(const TUnit& u);
// The smaller angle between two directions, 0..180 (whole degrees).
int AngleDiff(float a, float b);

// A random whole-degree offset within +-spread/2.
int SpreadOffset(int spread);

// One step of a unit whose support was destroyed: it drops and, on
// reaching the ground, lands. Returns true on the step it lands. Units
// below the water surface sink at `sinkSpeed`.
bool FallStep(TUnit& u, float sinkSpeed);
// Vehicles and guns that land from a fall are destroyed; above the water
// they explode (the explosion is kept in `lastExplosion`).
void CrashOnLanding(TUnit& u, std::weak_ptr<TExplosion>& lastExplosion);

// Rests a unit with contact points on the ground while it moves or while
// the editor shows it; standing units keep the angle they were placed at.
void SettleOnGround(TUnit& u);

// One step of movement under the patrol and attack modes, turning at the
// patrol ends and at steep slopes.
void Drive(TUnit& u);

// The definition's first "FIRE" point, (0, 0) without one.
TPoint MuzzleOf(const TUnit& u);
// The real-time clock ground units fire by.
int32_t NowMs();
// True for units that neither move nor fire this step.
bool Idle(const TUnit& u);
// Appends a shot fired by `u` (damage, owner and start set from it) and
// notes the time of the shot.
void Launch(TUnit& u, const std::shared_ptr<TProjectile>& p);
// A unit's current target: a unit of the level (gone when the level drops
// it) or the player's aircraft (gone once no aircraft flies).
class TTargetRef {
 public:
  void Set(const TUnit& self, const TUnit* found);
  void Clear() {
    unit.reset();
    player = false;
  }
  TUnit* Get() const;
  explicit operator bool() const { return Get() != nullptr; }

 private:
  std::weak_ptr<TUnit> unit;
  bool player = false;
};

// A sound at the unit's screen position with the player's volume.
void PlayAt(const char* name, float screenX);

// How many ground units are in each state right now, for the flight trace.
struct TGroundStates {
  int moving = 0;     // driving or walking under the patrol and attack modes
  int engaged = 0;    // holding a target
  int falling = 0;    // dropping after the support below went
  int sinking = 0;    // ships going down
  int attackers = 0;  // vehicles still driving to their attack point
};
struct TLevel;
TGroundStates CountGroundStates(const TLevel& level);
