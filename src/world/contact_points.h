#pragma once
// Ground contact of wheeled and tracked units and of the player's landing
// gear: one or two points fixed to the unit that follow its rotation, and
// the settle step that rests them on the ground line.
#include <cstdint>

#include "base/point.h"

struct TLevel;

// One ground contact point of a unit.
struct TContactPoint {
  TPoint offset;  // from the unit's handle
  TPoint world;   // last computed screen position
  float radius = 0;
  float bearing = 0;  // degrees
  uint8_t contact = 0;
};

// Two-point (or single-point) ground contact; owned by its unit.
struct TContactPoints {
  TContactPoint pointA;
  TContactPoint pointB;
  uint8_t singlePoint = 0;

  void SetupPoints(float ax, float ay, float bx, float by, bool single = false);
  // The points swap roles and mirror through the handle.
  void MirrorPoints();
  // One settle step for a unit at screen x `x`: moves it by `step` pixels
  // (and turns it by `step` degrees) towards resting on both points, and
  // sets the contact flags. `angle`, `x` and `y` are updated in place.
  void Settle(const TLevel& level, float step, float& angle, double& x, double& y, bool waterIsGround);
  // A line between the points and a mark on each, red when in contact.
  void DrawDebug() const;
};

// Signed distance from the screen point (screenX, y) down to the ground:
// positive above it, 0 touching, negative below. Points beyond either end
// of the level measure at that end; with `waterIsGround` the water surface
// carries the point.
int32_t GroundDistance(const TLevel& level, double screenX, double y, bool waterIsGround);
