#pragma once
// The look shared by every part of the instrument panel: painted steel
// plates with rivets, recessed windows, engraved labels and lit lamps.
#include <cairo.h>

#include "paint.h"

namespace panel {
constexpr TRgb kPlate = Rgb(70, 78, 62);
constexpr TRgb kRecess = Rgb(20, 22, 18);
constexpr TRgb kEngrave = Rgb(214, 204, 160);
constexpr TRgb kLampRed = Rgb(236, 52, 36);
constexpr TRgb kLampYellow = Rgb(250, 204, 40);
constexpr TRgb kReadout = Rgb(255, 214, 120);
}  // namespace panel

// A painted plate over the whole canvas: shaded, bevelled, riveted.
void PanelPlate(cairo_t* cr, double w, double h);
// A window sunk into the plate.
void Recess(cairo_t* cr, double x, double y, double w, double h);
// Engraved text; `align` 0 left, 0.5 centred, 1 right at x; y is the baseline.
void Engrave(cairo_t* cr, double x, double y, const char* text, double size, double align = 0);
// A dark lamp glass in its bezel, the unlit state of a lamp picture.
void LampSocket(cairo_t* cr, double x, double y, double size);
// A lit lamp of `size` filling a picture of that size.
void LitLamp(cairo_t* cr, double size, const TRgb& colour);
