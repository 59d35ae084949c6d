#pragma once
// Where the enemy's anti-aircraft guns reach: the autopilot keeps its
// waiting, its turns and its routes out of it where it can.
#include <vector>

struct TLevel;

struct TGunReach {
  double x = 0, y = 0;  // the gun
  double range = 0;     // it fires at what comes closer than this
};

// The living, manned anti-aircraft guns of the enemy side (cannon and
// machine guns alike).
std::vector<TGunReach> EnemyGuns(const TLevel& level);

// True when (x, y) lies within the reach of one of `guns`, widened by
// `margin` pixels.
bool UnderFire(const std::vector<TGunReach>& guns, double x, double y, double margin = 0);
