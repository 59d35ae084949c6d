#pragma once
// Parachutes: crates of the player and paratroopers of transports float
// down under them; the load joins the level's units where it lands.
#include "world/unit.h"
#include "world/world_lists.h"

struct TLevel;

struct TParachute {
  float x = 0;  // world
  float y = 0;
  float fallSpeed = 0.15f;  // pixels per step
  TUnitPtr load;            // null once delivered
};

extern TObjectList<TParachute>& parachutes;

// A parachute at world (x, y) carrying `load` (which may be null).
TParachute* CreateParachute(const TUnitPtr& load, float x, float y);
void UpdateParachutes(TLevel& level);
void DrawParachutes(float scrollX);
