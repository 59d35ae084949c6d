#pragma once
// The player's aircraft as the menu and page pictures show it: the model of
// the flight strip and the hangar, drawn at picture scale, so every picture
// of our aircraft shows the same twin-engine machine.
#include <cairo.h>

// The aircraft facing +x, `length` pixels from nose to tail, centred on
// (x, y), its nose lowered by `diveDegrees` (negative climbs).
void PaintPlayerAircraft(cairo_t* cr, double x, double y, double diveDegrees, double length);
