#pragma once
// The battlefield effects the player's aircraft sets off when it crashes or
// smokes. The effects code installs these creation functions; while one is
// unset the aircraft shows nothing for it.
class TUnit;

// Which explosion picture a crash shows.
enum TExplosionImage { kExplosionFire = 0, kExplosionWater = 1 };

// A TExplosion at world x `worldX` and screen y `y`, running `frameCount`
// frames over `durationMs` ms.
inline void (*createExplosion)(float worldX, float y, int durationMs, int frameCount, TExplosionImage image) = nullptr;

// A burning wreck at world x `worldX` and screen y `y`.
inline void (*createBurningWreck)(float worldX, float y) = nullptr;

// Creates or recolours the smoke emitter of a damaged unit (its `smoke`):
// `shade` colours the puffs; `destroyed` switches to the destroyed setting.
inline void (*updateUnitSmoke)(TUnit& unit, float shade, bool destroyed) = nullptr;

// Takes the unit's emitter out of the smoke list (the unit forgets it).
inline void (*removeUnitSmoke)(TUnit& unit) = nullptr;
