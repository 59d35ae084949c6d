#pragma once
// What the autopilot reads of its own aircraft and the ground line, shared
// by its manoeuvres.
#include <algorithm>
#include <limits>

#include "world/level.h"
#include "world/player_plane.h"

namespace autopilot {

// Flight band: the ceiling pushes the nose down above y 100.
constexpr double kTopY = 118;
// Height kept over the ground line ahead, and how far ahead it is read.
constexpr double kClearance = 60;
constexpr int kLookAhead = 320;
constexpr int kWorldWidth = 6144;

// +1 facing right, -1 facing left.
inline int Facing(const TPlayerPlane& p) { return p.dir == 0 ? 1 : -1; }

// The nose's angle above the horizon, whichever way the aircraft faces.
inline double NoseUp(const TPlayerPlane& p) { return p.dir == 0 ? -p.angle : p.angle; }

inline double Ground(const TLevel& level, double x) {
  return HeightAt(level, std::clamp(static_cast<int>(x), 0, kWorldWidth - 1));
}

// The highest ground (smallest y) between x and `ahead` pixels further in
// the direction `facing`.
inline double HighestGroundAhead(const TLevel& level, double x, int facing, int ahead) {
  double top = std::numeric_limits<double>::max();
  for (int d = -40; d <= ahead; d += 8) top = std::min(top, Ground(level, x + facing * d));
  return top;
}

}  // namespace autopilot
